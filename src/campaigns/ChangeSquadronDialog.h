#pragma once
// Change Squadron (FORM21): moves the player's pilot to another squadron of the same type and
// nationality that is based in his region today.

#include <QDialog>

#include <memory>
#include <vector>

namespace Ui {
class ChangeSquadronDialog;
}

namespace vv {
class AppState;
}

namespace vv::campaigns {

class ChangeSquadronDialog : public QDialog {
    Q_OBJECT
public:
    ChangeSquadronDialog(AppState& app, QWidget* parent = nullptr);
    ~ChangeSquadronDialog() override;

signals:
    // The squadron was written (or nothing was chosen) and the summary refreshed.
    void changed();

private:
    void acceptSquadron();

    AppState& app_;
    std::unique_ptr<Ui::ChangeSquadronDialog> ui_;
    std::vector<int> numbers_; // the squadron number of each list entry
};

} // namespace vv::campaigns
