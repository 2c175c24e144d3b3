#pragma once
// Preferences (FORM4): the simulator's gunnery, control and mission settings and the program's own
// switches in one window. The main menu opens it filled from the files; OK saves and Cancel leaves
// everything as it was, and every way out brings the main menu back.

#include <QDialog>

#include <array>
#include <memory>

#include "settings/PreferencesSettings.h"

class QLabel;
class QScrollBar;

namespace Ui {
class PreferencesScreen;
}

namespace vv {
class AppState;
}

namespace vv::settings {

class PreferencesScreen : public QDialog {
    Q_OBJECT
public:
    explicit PreferencesScreen(AppState& app, QWidget* parent = nullptr);
    ~PreferencesScreen() override;

    // The main menu's "Preferences": a screen filled from "cmprefs.txt" and the two ini files, shown
    // (not modal) in place of the menu, which is hidden. The screen deletes itself when it closes.
    static PreferencesScreen* Open(AppState& app, QWidget* menu);

    void fill(const PreferencesForm& form);
    // What the controls hold now.
    PreferencesForm form() const;

signals:
    // The screen is closing; the main menu is to be shown again.
    void mainMenuRequested();

public slots:
    // Escape: the same as Cancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void gunneryMoved(int index);
    void resetGroundGunners();
    void resetTailGunners();
    void resetBullets();
    void resetGunnery(std::initializer_list<int> indexes);
    void showGunnery(int index);
    void stepTimeClicked();
    void noMapIconClicked();
    void crossMapIconClicked();
    void savePreferences();
    void showHelp();
    void showGunneryHelp();
    void showCampaignHelp();
    void showSwitchesHelp();

    AppState& app_;
    std::unique_ptr<Ui::PreferencesScreen> ui_;
    std::array<QScrollBar*, GunneryCount> sliders_{};
    std::array<QLabel*, GunneryCount> valueLabels_{};
    std::array<bool, GunneryCount> set_{};
    // What the simulator's files held as the screen was filled: only changes from it are written.
    SimulatorSettings opened_;
};

} // namespace vv::settings
