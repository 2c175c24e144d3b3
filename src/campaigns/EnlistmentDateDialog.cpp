/*
 * Takes an enlistment date as three separate texts and leaves the checking and storing to
 * AcceptEnlistmentDate. setBoxes supplies the starting texts and can be called again to replace
 * them.
 */
#include "campaigns/EnlistmentDateDialog.h"

#include "ui_EnlistmentDateDialog.h"

#include "campaigns/CampaignEdits.h"
#include "model/AppState.h"
#include "shell/Text.h"

namespace vv::campaigns {

using shell::ToCp1252;

EnlistmentDateDialog::EnlistmentDateDialog(AppState& app, QWidget* parent)
    : QDialog(parent), app_(app), ui_(std::make_unique<Ui::EnlistmentDateDialog>()) {
    ui_->setupUi(this);
    connect(ui_->Command1, &QPushButton::clicked, this, &EnlistmentDateDialog::acceptDate);
    connect(ui_->Command2, &QPushButton::clicked, this, &QDialog::reject);
}

EnlistmentDateDialog::~EnlistmentDateDialog() = default;

void EnlistmentDateDialog::setBoxes(const QString& day, const QString& month, const QString& year) {
    ui_->Text1->setText(day);
    ui_->Text2->setText(month);
    ui_->Text3->setText(year);
    // The day is focused and selected, so typing at once replaces it.
    ui_->Text1->setFocus();
    ui_->Text1->selectAll();
}

void EnlistmentDateDialog::acceptDate() {
    // When the date is not accepted, the dialog stays open with the typed texts intact for
    // correction.
    if (AcceptEnlistmentDate(app_, ToCp1252(ui_->Text1->text()), ToCp1252(ui_->Text2->text()),
                             ToCp1252(ui_->Text3->text())))
        accept();
}

} // namespace vv::campaigns
