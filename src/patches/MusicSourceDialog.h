#pragma once
// The Music Source dialog (FORM14): replaces the simulator's shell music by a nation's set of the
// program folder, or puts the simulator's own set back from the backup.

#include <QDialog>

#include <memory>

namespace Ui {
class MusicSourceDialog;
}

class QRadioButton;

namespace vv {
class AppState;
}

namespace vv::patches {

class MusicSourceDialog : public QDialog {
    Q_OBJECT
public:
    explicit MusicSourceDialog(AppState& app, QWidget* parent = nullptr);
    ~MusicSourceDialog() override;

    // Enables the sources whose folders hold wave files (every option starts disabled).
    void enableAvailableSources();

    // What the main menu's "Shell Music" button does: the available sources enabled, the dialog
    // shown modally.
    static void ChooseShellMusic(AppState& app, QWidget* menu);

private:
    void copyMusic();
    void showHelp();
    QRadioButton* optionButton(int option) const;

    AppState& app_;
    std::unique_ptr<Ui::MusicSourceDialog> ui_;
};

} // namespace vv::patches
