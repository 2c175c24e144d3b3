#pragma once
// The Mission Debrief screen (FORM8): the last mission on a region map, with the flight path, the
// crash places and a readout of where the pointer is; it opens the altitude graph and the report,
// and saves and loads debrief data and map pictures.

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "debrief/Timeline.h"

#include "debrief/DebriefState.h"

namespace Ui {
class DebriefScreen;
}

namespace vv {
class AppState;
}

namespace vv::debrief {

class AltitudeWindow;
class ReportWindow;
enum class DebriefOutcome;

class DebriefScreen : public QWidget {
    Q_OBJECT
public:
    DebriefScreen(AppState& app, QWidget* parent = nullptr);
    ~DebriefScreen() override;

    // Creates the screen, shows it and does the work of its loading. With no campaign open
    // (CurrentSlot 150) the Alsace map is shown and no mission file is read.
    // From a campaign, `region` names the map to show (the campaign's region).
    static DebriefScreen* Open(AppState& app, QWidget* parent, const std::string& region = {});

    // Where the save and load buttons start: the program folder's "maps" from the main menu, the
    // campaign's pilot folder from an open campaign.
    static std::string DefaultFolder(const AppState& app);

    // The colours of the overlaid missions, in the order they are added: readable on every region
    // map and apart from the path's yellow and the crashes' red and white.
    static const std::array<QColor, MaxOverlays>& OverlayPalette();

    const DebriefValues& values() const { return debrief_; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void showRegionMap(const std::string& region);
    void chooseRegion(const QString& region);
    void displayFlightPath();
    void displayCrashes();
    void showReport();
    void showAltitudes();
    void saveMapImage();
    void loadMapImage();
    void saveData();
    void loadData();
    void showHelp();
    void pointAtMap(QPointF pixel);
    void leaveMap();
    void markMoment(std::optional<QPointF> mapPixel);
    void moveTimeline();
    void showTimeline();
    void chooseReportLine(int line);
    void addOverlay();
    void clearOverlays();
    void showOverlays();
    void saveTrack();
    // The player's position at the timeline's moment, on the map.
    std::optional<QPointF> timelineMarker() const;

    // After every reading of the debrief: the profile drawn, the report filled, the buttons set.
    void showResults(DebriefOutcome outcome);
    QImage altitudePicture() const;
    void setDataButtonsEnabled(bool enabled);
    ReportWindow* reportWindow();

    AppState& app_;
    DebriefValues debrief_; // what this screen and its windows show
    std::unique_ptr<Ui::DebriefScreen> ui_;
    bool profileRead_ = false; // the altitude picture has a reading to draw
    QPointer<AltitudeWindow> altitudes_;
    QPointer<ReportWindow> report_;
    std::vector<OverlayTrack> overlays_;
    std::string overlayRegion_;  // the region the overlays were drawn for
    bool timelineMoved_ = false; // since the last reading
    int slot_ = 0; // the campaign slot it was opened for
};

} // namespace vv::debrief
