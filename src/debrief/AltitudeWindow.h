#pragma once
// The Mission Altitudes window (FORM10): a copy of the altitude profile with the mission's start
// and end times, and the time and altitude under the pointer. The pointer's moment is also shown as
// a marker on the debrief map.

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "debrief/DebriefState.h"
#include "debrief/Timeline.h"

namespace Ui {
class AltitudeWindow;
}

namespace vv {
class AppState;
}

namespace vv::debrief {

struct DebriefValues;

class AltitudeWindow : public QWidget {
    Q_OBJECT
public:
    // `debrief` is the state of the debrief screen it belongs to, which outlives it.
    AltitudeWindow(AppState& app, const DebriefValues& debrief, QWidget* parent = nullptr);
    ~AltitudeWindow() override;

    // Takes the profile picture and the times of the last reading.
    void refresh(const QImage& profile);
    // Sized to the screen (not shown yet): where the graph is cut across, the window grows by the
    // scroll bar's height, so that the graph needs no scrolling up and down as well.
    void fitToScreen(const QScreen* display);
    // Marks the timeline's moment on the profile.
    void showMoment(const TrackPoint& at, std::int64_t missionSeconds);

signals:
    // The map pixel of the player at the pointer's moment; nullopt when the pointer left the graph.
    void momentPointed(std::optional<QPointF> mapPixel);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void pointAt(QPointF pixel);
    void leaveGraph();
    void saveImage();
    void placeCursor(QPointF pixel, Qt::MouseButton button);
    void showCursors();

    AppState& app_;
    const DebriefValues& debrief_;
    std::unique_ptr<Ui::AltitudeWindow> ui_;
    // The samples of the reading the graph shows: the cursors read them, not a later reading.
    std::vector<TrackSample> samples_;
    std::optional<std::size_t> cursorA_;
    std::optional<std::size_t> cursorB_;
};

} // namespace vv::debrief
