#pragma once
// The Simulator Sound Files screen (FORM7): one check box per flight sound of the simulator; a
// ticked box mutes its sound by a silent file in the simulator's patch folder.

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "patches/SoundFiles.h"

namespace Ui {
class SoundFilesScreen;
}

class QCheckBox;

namespace vv {
class AppState;
}

namespace vv::patches {

class SoundFilesScreen : public QWidget {
    Q_OBJECT
public:
    explicit SoundFilesScreen(AppState& app, QWidget* parent = nullptr);
    ~SoundFilesScreen() override;

    // What the main menu's "In-Sim Sounds" button does: the screen is shown, its boxes filled from
    // "sounds.txt" (which mutes every sound marked muted once more) and the menu hidden.
    static SoundFilesScreen* Open(AppState& app, QWidget* menu);

    // Fills the boxes from the sounds, ticking the muted ones as a user would.
    void fill(const SoundList& sounds);

    // The sounds with the boxes' states, as they would be saved.
    SoundList sounds() const;

signals:
    // "Main Menu": the screen hands back to the main menu, which whoever opened it shows.
    void mainMenuRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The boxes in `columns` columns, running down each column in the order of the file.
    void arrangeBoxes(int columns);

private:
    void boxToggled(std::size_t box, bool ticked);
    void clearAll();
    void backToMainMenu();
    void showHelp();

    AppState& app_;
    std::unique_ptr<Ui::SoundFilesScreen> ui_;
    std::vector<QCheckBox*> boxes_; // Check1(0)..Check1(59)
    SoundList list_;
    bool leavingToMenu_ = false;
    bool filling_ = false;
    std::vector<std::string> notMuted_; // sounds the fill could not mute
};

} // namespace vv::patches
