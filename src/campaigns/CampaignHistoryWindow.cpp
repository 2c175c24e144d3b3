/*
 * Shows the restore points of one campaign slot in a list, and either compares the selected one
 * with the campaign as it is now or puts it back. Both actions get their point from
 * selectedPoint(), which tells the user itself when there is nothing usable, so they just return
 * on null. Row i of List1 stands for points_[i]; listPoints() fills both together, and that match
 * must hold. A restore ends by reading the summary and the points again, and leaves a flag for the
 * opener to read through restored().
 */
#include "campaigns/CampaignHistoryWindow.h"

#include "ui_CampaignHistoryWindow.h"

#include "campaigns/HistoryCompare.h"
#include "model/AppState.h"
#include "model/CampaignSummary.h"
#include "model/Notices.h"
#include "shell/HelpWindow.h"
#include "shell/ScreenFit.h"
#include "shell/Text.h"

namespace vv::campaigns {

namespace {

using shell::FromCp1252;

// Adjacent literals join into one string and only a comma ends a paragraph, so a lost comma
// silently merges two of them. The text states limits and file names that other code decides, and
// has to change along with it.
QString helpText() {
    const char* paragraphs[] = {
        "Campaign History",
        "Before this program changes any file of a campaign (Next Event, Request Leave, the Modify Campaign "
        "dialogs, Restore Last Pilot, Delete Mission, the aircraft name rules and the squadron name, saving "
        "the journal), it keeps the campaign's files as they were: its save and mission file, their backups "
        "and the journal. Each such restore point is listed here with the time it was made and the change "
        "that followed it, newest first.",
        "Restore: puts the campaign back as it was in the selected point. The campaign as it is now is kept "
        "as a restore point of its own first, so a Restore can be undone the same way. The simulator must "
        "not be running, or must wait in its Main Menu.",
        "Compare: lists what differs between the selected point and the campaign as it is now: date, hour, "
        "squadron, status, rank, victories, medals, enlistment date, the mission file and the journal's "
        "lines.",
        "The points are kept in the folder \"history\" of the campaign's pilot folder (\"pilots\\campgnNN\" "
        "in this program's folder); they move with the campaign when it is duplicated or moves up the list. "
        "The newest 50 are kept; a line \"HistoryLimit=N\" in \"cmprefs.txt\" keeps N instead (0 keeps "
        "none). A point that is damaged is listed with the reason and cannot be restored.",
    };
    return shell::HelpWindow::Paragraphs(paragraphs);
}

} // namespace

CampaignHistoryWindow::CampaignHistoryWindow(AppState& app, int slot, QWidget* parent)
    : QDialog(parent), app_(app), slot_(slot), ui_(std::make_unique<Ui::CampaignHistoryWindow>()) {
    ui_->setupUi(this);
    ui_->Label1->setText(FromCp1252(app_.SummaryCaption));
    connect(ui_->Command1, &QPushButton::clicked, this, &CampaignHistoryWindow::restorePoint);
    connect(ui_->Command2, &QPushButton::clicked, this, &CampaignHistoryWindow::comparePoint);
    connect(ui_->Command3, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->Command4, &QPushButton::clicked, this, &CampaignHistoryWindow::showHelp);
    connect(ui_->List1, &QListWidget::itemDoubleClicked, this, &CampaignHistoryWindow::comparePoint);
    // The comparison in List2 belongs to the row it was made for, so moving to another row empties
    // it.
    connect(ui_->List1, &QListWidget::currentRowChanged, ui_->List2, &QListWidget::clear);
    listPoints();
    ui_->List1->setFocus();
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the complete
// type to delete it.
CampaignHistoryWindow::~CampaignHistoryWindow() = default;

void CampaignHistoryWindow::listPoints() {
    points_ = ListRestorePoints(slot_);
    ui_->List1->clear();
    for (const RestorePoint& p : points_) ui_->List1->addItem(FromCp1252(p.Line()));
    // With no points the current row stays -1, which selectedPoint() answers with its own message.
    if (!points_.empty()) ui_->List1->setCurrentRow(0);
    ui_->List2->clear();
    shell::FitListToLines(this, ui_->List1);
}

// The pointer leads into points_ and is good only until listPoints() next replaces that vector.
// With three points, rows 0 to 2 are accepted and -1 is refused.
const RestorePoint* CampaignHistoryWindow::selectedPoint() {
    const int row = ui_->List1->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= points_.size()) {
        app_.ui().Message(points_.empty() ? "This campaign has no restore points yet." : "Please select a restore point.");
        return nullptr;
    }
    const RestorePoint& p = points_[static_cast<std::size_t>(row)];
    if (!p.Problem.empty()) {
        app_.ui().Message("This restore point cannot be used: " + p.Problem + ".");
        return nullptr;
    }
    return &p;
}

void CampaignHistoryWindow::restorePoint() {
    const RestorePoint* p = selectedPoint();
    if (!p) return;
    const std::string name = p->Name;
    // A point without a time is called by its name in the question.
    const std::string when = p->When ? MomentText(*p->When) : p->Name;
    // Slots count from 0 but the user sees them from 1, so slot 0 is asked about as campaign 1.
    if (!app_.ui().AskDestructive("Put campaign " + std::to_string(slot_ + 1) + " back as it was on " + when +
                                      ", before \"" + p->Description +
                                      "\"? The campaign as it is now is kept as a restore point first.",
                                  "Restore Campaign", app_.SummaryCaption))
        return;
    {
        ActionScope action(app_);
        BusyScope busy(app_.ui());
        const files::Result o = RestoreCampaign(app_, slot_, name);
        restored_ = true; // even a restore that stopped midway may have changed files
        // The campaign read again, as Update Data does.
        app_.DetailSwitch = 1;
        // Runs after a failed restore too, and before its message. DetailSwitch is 1 just for this
        // call; the caption set below comes from the refreshed summary.
        RefreshCampaignSummary(app_);
        app_.DetailSwitch = 0;
        if (!o.ok()) app_.ui().Message(o.message());
    }
    ui_->Label1->setText(FromCp1252(app_.SummaryCaption));
    // Replaces points_, so p must not be used after this.
    listPoints();
}

void CampaignHistoryWindow::comparePoint() {
    const RestorePoint* p = selectedPoint();
    if (!p) return;
    ui_->List2->clear();
    for (const std::string& line : ComparePoint(app_, slot_, p->Name)) ui_->List2->addItem(FromCp1252(line));
}

void CampaignHistoryWindow::showHelp() { shell::HelpWindow::ShowText(this, helpText()); }

} // namespace vv::campaigns
