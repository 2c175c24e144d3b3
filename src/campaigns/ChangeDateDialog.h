#pragma once
// Change Current Date (FORM2): day, month and year of the open campaign, or the game date when the
// main menu opens it with no campaign open.

#include <QDialog>

#include <memory>

namespace Ui {
class ChangeDateDialog;
}

namespace vv {
class AppState;
}

namespace vv::campaigns {

class ChangeDateDialog : public QDialog {
    Q_OBJECT
public:
    ChangeDateDialog(AppState& app, QWidget* parent = nullptr);
    ~ChangeDateDialog() override;

    void setBoxes(const QString& day, const QString& month, const QString& year);

    // The main menu's "Set Game Date": no campaign is open while the dialog is up, and its boxes
    // start from the date of the last transfer.
    // True when a date was set.
    static bool SetGameDate(AppState& app, QWidget* menu);

signals:
    // The date was written and the summary refreshed.
    void changed();

private:
    void acceptDate();

    AppState& app_;
    std::unique_ptr<Ui::ChangeDateDialog> ui_;
};

} // namespace vv::campaigns
