/*
 * Runs a modal dialog whose button stores the checked option's text as the debrief's region and
 * reads the debrief again; the outcome stays in the dialog until the static entry point hands it
 * back.
 */
#include "debrief/RegionChooser.h"

#include "ui_RegionChooser.h"

#include "debrief/DebriefReader.h"
#include "model/AppState.h"
#include "model/UserFeedback.h"
#include "shell/Picture.h"
#include "shell/Text.h"

namespace vv::debrief {

RegionChooser::RegionChooser(AppState& app, DebriefValues& debrief, QWidget* parent)
    : QDialog(parent), app_(app), debrief_(debrief), ui_(std::make_unique<Ui::RegionChooser>()) {
    shell::PrepareGroupBoxFrames();
    ui_->setupUi(this);
    connect(ui_->Command12, &QPushButton::clicked, this, &RegionChooser::chooseRegion);
}

RegionChooser::~RegionChooser() = default;

std::optional<DebriefOutcome> RegionChooser::Choose(AppState& app, DebriefValues& debrief, QWidget* parent) {
    RegionChooser chooser(app, debrief, parent);
    chooser.exec();
    return chooser.outcome();
}

void RegionChooser::chooseRegion() {
    QString region;
    for (QRadioButton* option : {ui_->Option1, ui_->Option2, ui_->Option3, ui_->Option4})
        if (option->isChecked()) region = option->text();
    // The dialog stays open with the region unchanged and no outcome set, so closing it now makes
    // Choose return nullopt.
    if (region.isEmpty()) {
        app_.ui().Message("Please choose a region.");
        return;
    }
    debrief_.DebriefRegion = shell::ToCp1252(region);
    {
        // The reading needs the region set above, and this block ends the busy scope before the
        // dialog closes.
        BusyScope busy(app_.ui());
        outcome_ = ReadDebrief(app_, debrief_);
    }
    accept();
}

} // namespace vv::debrief
