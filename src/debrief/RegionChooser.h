#pragma once
// The region chooser (FORM15): which region loaded debrief data or a loaded map belongs to. OK
// sets the debrief's region and reads the debrief data again.

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class RegionChooser;
}

namespace vv {
class AppState;
}

namespace vv::debrief {

struct DebriefValues;
enum class DebriefOutcome;

class RegionChooser : public QDialog {
    Q_OBJECT
public:
    RegionChooser(AppState& app, DebriefValues& debrief, QWidget* parent = nullptr);
    ~RegionChooser() override;

    // Shows the chooser modally; how the reading went after OK, nullopt when it was closed unread.
    static std::optional<DebriefOutcome> Choose(AppState& app, DebriefValues& debrief, QWidget* parent);

    std::optional<DebriefOutcome> outcome() const { return outcome_; }

private:
    void chooseRegion();

    AppState& app_;
    DebriefValues& debrief_;
    std::unique_ptr<Ui::RegionChooser> ui_;
    std::optional<DebriefOutcome> outcome_;
};

} // namespace vv::debrief
