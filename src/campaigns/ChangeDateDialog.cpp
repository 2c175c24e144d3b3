/*
 * Lets the player type a day, month and year, and closes as accepted only once AcceptChangeDate
 * takes them. SetGameDate runs it modally for the game date, filling the boxes from
 * LastTransferDate.
 */
#include "campaigns/ChangeDateDialog.h"

#include "ui_ChangeDateDialog.h"

#include "campaigns/CampaignEdits.h"
#include "model/AppState.h"
#include "shell/Text.h"

namespace vv::campaigns {

using shell::FromCp1252;
using shell::ToCp1252;

ChangeDateDialog::ChangeDateDialog(AppState& app, QWidget* parent)
    : QDialog(parent), app_(app), ui_(std::make_unique<Ui::ChangeDateDialog>()) {
    ui_->setupUi(this);
    connect(ui_->Command1, &QPushButton::clicked, this, &ChangeDateDialog::acceptDate);
    connect(ui_->Command2, &QPushButton::clicked, this, &QDialog::reject);
}

ChangeDateDialog::~ChangeDateDialog() = default;

void ChangeDateDialog::setBoxes(const QString& day, const QString& month, const QString& year) {
    ui_->Text1->setText(day);
    ui_->Text2->setText(month);
    ui_->Text3->setText(year);
    // With the day selected, typing replaces it at once.
    ui_->Text1->setFocus();
    ui_->Text1->selectAll();
}

bool ChangeDateDialog::SetGameDate(AppState& app, QWidget* menu) {
    // Set before exec, because acceptDate hands this same app state to AcceptChangeDate while the
    // dialog runs.
    app.CurrentSlot = NoCampaign;
    ChangeDateDialog dialog(app, menu);
    const DateTexts boxes = GameDateBoxes(app.LastTransferDate);
    dialog.setBoxes(FromCp1252(boxes.Day), FromCp1252(boxes.Month), FromCp1252(boxes.Year));
    const bool set = dialog.exec() == QDialog::Accepted;
    app.CurrentSlot = NoCampaign;
    return set;
}

void ChangeDateDialog::acceptDate() {
    // A refused date leaves the dialog open with the typed text intact.
    if (!AcceptChangeDate(app_, ToCp1252(ui_->Text1->text()), ToCp1252(ui_->Text2->text()),
                          ToCp1252(ui_->Text3->text())))
        return;
    // Emitted before accept, so directly connected slots run before exec returns.
    emit changed();
    accept();
}

} // namespace vv::campaigns
