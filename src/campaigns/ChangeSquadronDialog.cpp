/*
 * Offers the squadrons that AvailableSquadrons returns and passes the number of the selected one
 * to AcceptChangeSquadron. List1 and numbers_ are filled in the same loop, so one row indexes
 * both, and neither may be sorted or filtered alone.
 */
#include "campaigns/ChangeSquadronDialog.h"

#include "ui_ChangeSquadronDialog.h"

#include "campaigns/CampaignEdits.h"
#include "model/AppState.h"
#include "shell/Picture.h"
#include "shell/Text.h"

namespace vv::campaigns {

ChangeSquadronDialog::ChangeSquadronDialog(AppState& app, QWidget* parent)
    : QDialog(parent), app_(app), ui_(std::make_unique<Ui::ChangeSquadronDialog>()) {
    shell::PrepareGroupBoxFrames();
    ui_->setupUi(this);
    for (const SquadronChoice& choice : AvailableSquadrons(app_)) {
        ui_->List1->addItem(shell::FromCp1252(choice.Text));
        numbers_.push_back(choice.Number);
    }
    connect(ui_->Command1, &QPushButton::clicked, this, &ChangeSquadronDialog::acceptSquadron);
    connect(ui_->Command2, &QPushButton::clicked, this, &QDialog::reject);
    ui_->List1->setFocus();
    // Room for a long squadron name and a dozen of them, in the font's own measure.
    const QFontMetrics metrics = fontMetrics();
    resize(sizeHint().expandedTo(QSize(metrics.averageCharWidth() * 56, metrics.height() * 26)));
}

ChangeSquadronDialog::~ChangeSquadronDialog() = default;

void ChangeSquadronDialog::acceptSquadron() {
    std::optional<int> chosen;
    const int row = ui_->List1->currentRow();
    // A list can have a current row that is not selected, so the selection is tested too; the
    // range test comes first because item() gives null outside the list.
    if (row >= 0 && row < static_cast<int>(numbers_.size()) && ui_->List1->item(row)->isSelected())
        chosen = numbers_[static_cast<std::size_t>(row)];
    // With nothing selected, the empty choice is still passed on, and the dialog closes as
    // accepted.
    AcceptChangeSquadron(app_, chosen);
    emit changed();
    accept();
}

} // namespace vv::campaigns
