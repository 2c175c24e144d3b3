#pragma once
// Change Hour (FORM17): the hour of the day of the open campaign. Only an hour picked from the list
// counts, and missions always start on the hour.

#include <QDialog>

#include <memory>

namespace Ui {
class ChangeHourDialog;
}

namespace vv {
class AppState;
}

namespace vv::campaigns {

class ChangeHourDialog : public QDialog {
    Q_OBJECT
public:
    ChangeHourDialog(AppState& app, QWidget* parent = nullptr);
    ~ChangeHourDialog() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void acceptHour();

    AppState& app_;
    std::unique_ptr<Ui::ChangeHourDialog> ui_;
};

} // namespace vv::campaigns
