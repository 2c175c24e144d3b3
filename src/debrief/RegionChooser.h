#pragma once
// The region chooser (FORM15): which region loaded debrief data or a loaded map belongs to. OK
// sets the debrief's region and reads the debrief data again.

#include <QDialog>

#include <memory>

namespace Ui {
class RegionChooser;
}

namespace vv {
class AppState;
}

namespace vv::debrief {

struct DebriefValues;

class RegionChooser : public QDialog {
    Q_OBJECT
public:
    RegionChooser(AppState& app, DebriefValues& debrief, QWidget* parent = nullptr);
    ~RegionChooser() override;

    // Shows the chooser modally; true when OK read the data again.
    static bool Choose(AppState& app, DebriefValues& debrief, QWidget* parent);

    bool dataRead() const { return read_; }

private:
    void chooseRegion();

    AppState& app_;
    DebriefValues& debrief_;
    std::unique_ptr<Ui::RegionChooser> ui_;
    bool read_ = false;
};

} // namespace vv::debrief
