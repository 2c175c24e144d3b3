#pragma once
// Change Pilot Status (FORM20): puts a killed or captured pilot back on active duty, or the other
// way round.

#include <QDialog>

#include <array>
#include <memory>
#include <utility>

namespace Ui {
class PilotStatusDialog;
}

class QRadioButton;

namespace vv {
class AppState;
}

namespace vv::campaigns {

enum class StatusOption;

class PilotStatusDialog : public QDialog {
    Q_OBJECT
public:
    PilotStatusDialog(AppState& app, QWidget* parent = nullptr);
    ~PilotStatusDialog() override;

private:
    void acceptStatus();
    // The option buttons with the status each stands for.
    std::array<std::pair<QRadioButton*, StatusOption>, 6> options() const;

    AppState& app_;
    std::unique_ptr<Ui::PilotStatusDialog> ui_;
};

} // namespace vv::campaigns
