/*
 * Lets the player choose one of six pilot statuses by radio button; options() is the single table
 * pairing buttons with statuses, used both to preset the current one and to read the choice back.
 */
#include "campaigns/PilotStatusDialog.h"

#include "ui_PilotStatusDialog.h"

#include "campaigns/CampaignEdits.h"
#include "model/AppState.h"
#include "shell/Picture.h"

namespace vv::campaigns {

PilotStatusDialog::PilotStatusDialog(AppState& app, QWidget* parent)
    : QDialog(parent), app_(app), ui_(std::make_unique<Ui::PilotStatusDialog>()) {
    shell::PrepareGroupBoxFrames();
    ui_->setupUi(this);
    connect(ui_->Command1, &QPushButton::clicked, this, &PilotStatusDialog::acceptStatus);
    connect(ui_->Command2, &QPushButton::clicked, this, &QDialog::reject);
    const auto current = StatusOptionOf(app_.CampaignSummary.StatusCode);
    for (const auto& [button, option] : options()) {
        // If no option matches the campaign's status code, no button is checked here.
        if (current == option) {
            button->setChecked(true);
            button->setFocus();
        }
    }
}

PilotStatusDialog::~PilotStatusDialog() = default;

std::array<std::pair<QRadioButton*, StatusOption>, 6> PilotStatusDialog::options() const {
    return {{{ui_->Option1, StatusOption::Active},
             {ui_->Option2, StatusOption::KIA},
             {ui_->Option3, StatusOption::POW},
             {ui_->Option4, StatusOption::Maimed},
             {ui_->Option5, StatusOption::Imprisoned},
             {ui_->Option6, StatusOption::Executed}}};
}

void PilotStatusDialog::acceptStatus() {
    std::optional<StatusOption> chosen;
    for (const auto& [button, option] : options())
        if (button->isChecked()) chosen = option;
    // chosen is still empty if no button is checked, and is passed on that way. The dialog closes
    // as accepted regardless, so the Modify Campaign screen shows its summary again.
    AcceptPilotStatus(app_, chosen);
    accept();
}

} // namespace vv::campaigns
