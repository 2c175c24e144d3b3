#pragma once
// Enlistment Date (FORM6): the day the player's pilot joined up, between the start of the war and
// the armistice.

#include <QDialog>

#include <memory>

namespace Ui {
class EnlistmentDateDialog;
}

namespace vv {
class AppState;
}

namespace vv::campaigns {

class EnlistmentDateDialog : public QDialog {
    Q_OBJECT
public:
    EnlistmentDateDialog(AppState& app, QWidget* parent = nullptr);
    ~EnlistmentDateDialog() override;

    void setBoxes(const QString& day, const QString& month, const QString& year);

private:
    void acceptDate();

    AppState& app_;
    std::unique_ptr<Ui::EnlistmentDateDialog> ui_;
};

} // namespace vv::campaigns
