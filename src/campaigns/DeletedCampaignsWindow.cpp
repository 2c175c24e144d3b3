/*
 * Shows the kept deleted campaigns and either restores the selected one into a free slot or
 * removes it permanently. Both actions take their campaign from selectedCampaign and end in
 * listDeleted, which reads the list again, so rows and deleted_ stay in step. The caller learns
 * through undeleted() whether a campaign came back.
 */
#include "campaigns/DeletedCampaignsWindow.h"

#include "ui_DeletedCampaignsWindow.h"

#include "campaigns/CampaignFiles.h"
#include "model/AppState.h"
#include "shell/ScreenFit.h"
#include "shell/Text.h"

namespace vv::campaigns {

using shell::FromCp1252;

DeletedCampaignsWindow::DeletedCampaignsWindow(AppState& app, QWidget* parent)
    : QDialog(parent), app_(app), ui_(std::make_unique<Ui::DeletedCampaignsWindow>()) {
    ui_->setupUi(this);
    connect(ui_->Command1, &QPushButton::clicked, this, &DeletedCampaignsWindow::undelete);
    connect(ui_->Command2, &QPushButton::clicked, this, &DeletedCampaignsWindow::deleteForGood);
    connect(ui_->Command3, &QPushButton::clicked, this, &QDialog::reject);
    listDeleted();
    ui_->List1->setFocus();
}

DeletedCampaignsWindow::~DeletedCampaignsWindow() = default;

// Replaces deleted_, so a pointer obtained from selectedCampaign must not be used after this call.
void DeletedCampaignsWindow::listDeleted() {
    deleted_ = ListDeletedCampaigns();
    ui_->List1->clear();
    for (const DeletedCampaign& d : deleted_) ui_->List1->addItem(FromCp1252(d.Line()));
    if (!deleted_.empty()) ui_->List1->setCurrentRow(0);
    shell::FitListToLines(this, ui_->List1);
}

// Tells the user why there is no selection and returns null; otherwise the pointer refers into
// deleted_ and lasts until the next listDeleted.
const DeletedCampaign* DeletedCampaignsWindow::selectedCampaign() {
    const int row = ui_->List1->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= deleted_.size()) {
        app_.ui().Message(deleted_.empty() ? "No deleted campaigns are kept." : "Please select a deleted campaign.");
        return nullptr;
    }
    return &deleted_[static_cast<std::size_t>(row)];
}

void DeletedCampaignsWindow::undelete() {
    const DeletedCampaign* d = selectedCampaign();
    if (!d) return;
    if (!d->Problem.empty()) {
        app_.ui().Message("This deleted campaign cannot be used: " + d->Problem + ".");
        return;
    }
    const auto slot = FirstFreeSlot();
    if (!slot) {
        app_.ui().Message("All 100 campaign slots are in use, so the campaign cannot be undeleted. Delete a campaign "
                          "you no longer need first.");
        return;
    }
    files::Result o;
    {
        // The scope ends before any message is shown, so the busy state does not last while the
        // user reads it.
        BusyScope busy(app_.ui());
        o = UndeleteCampaign(d->Name, *slot);
    }
    if (!o.ok()) {
        app_.ui().Message(o.message());
    } else {
        // Never reset here: one success counts even if a later undelete fails.
        undeleted_ = true;
        // Slots count from 0 and list entries from 1, so slot 4 is reported as entry 5.
        app_.ui().Message("The campaign is back as entry " + std::to_string(*slot + 1) + " of the list.");
    }
    // Runs after a failure too, so the list shows what is kept now.
    listDeleted();
}

void DeletedCampaignsWindow::deleteForGood() {
    const DeletedCampaign* d = selectedCampaign();
    if (!d) return;
    if (!app_.ui().AskDestructive("Delete this campaign for good? It cannot be brought back afterwards.",
                                  "Delete for Good", d->Line()))
        return;
    if (const files::Result o = DeleteForGood(d->Name); !o.ok()) app_.ui().Message(o.message());
    listDeleted();
}

} // namespace vv::campaigns
