#pragma once
// The main menu (FORM3): the window the program starts with. Its load prepares the program folder
// and reads the game date and the preference switches; its buttons open the other screens.

#include <QPixmap>
#include <QWidget>

#include <memory>
#include <vector>

namespace Ui {
class MainMenu;
}

namespace vv {
class AppState;
namespace shell {
class PictureAhead;
class SoundPlayer;
} // namespace shell
} // namespace vv

namespace vv::app {

inline constexpr const char* MainMenuTitle = "Skyreach 3D Rezudede Vovevir  1.2";
// The picture the menu is drawn on, in the program folder.
inline constexpr const char* MainMenuPicture = "main.bmp";

class MainMenu : public QWidget {
    Q_OBJECT
public:
    MainMenu(AppState& app, shell::SoundPlayer& sound, QWidget* parent = nullptr);
    ~MainMenu() override;

    // The startup steps: loadShown, then prepareFolders.
    void load();
    // What the menu needs before it is shown, in its order: slot 0's file names, the game date,
    // the preference switches, the picture (from `ahead` when the start read it ahead).
    void loadShown(shell::PictureAhead* ahead = nullptr);
    // The program folder's upkeep, which shows nothing: the working folders are made and the
    // temporaries that an ended run left behind are removed.
    void prepareFolders();
    // The program's start: the upkeep waits until the menu has been painted, or until a button is
    // pressed, whichever comes first.
    void prepareFoldersWhenShown();

    // True once the window has been closed (it may still wait for its deletion).
    bool closed() const { return closed_; }
    // True once the menu has been on the screen: it has a place of its own to come back to.
    bool placed() const { return released_ || testAttribute(Qt::WA_WState_Created); }

    void setVisible(bool visible) override;

    // The folders the load creates under the program folder, in their order.
    static const std::vector<const char*>& WorkingFolders();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    template <class Screen> void comeBackFrom(Screen* screen);
    void openCampaigns();
    void openPatches();
    void setGameDate();
    void openDebrief();
    void openSounds();
    void chooseShellMusic();
    void openPreferences();
    void viewSquadrons();
    void showHelp();
    void exitProgram();
    void finishPendingUpkeep();
    void releaseWindow();

    AppState& app_;
    shell::SoundPlayer& sound_;
    std::unique_ptr<Ui::MainMenu> ui_;
    QPixmap picture_;
    bool closed_ = false;
    // While hidden the menu has no native window (see setVisible); this is where it was.
    bool released_ = false;
    QRect place_;
    bool upkeepPending_ = false;
};

} // namespace vv::app
