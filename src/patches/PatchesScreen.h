#pragma once
// The Patches and Files screen (FORM12): installs and removes patches, backs up and restores the
// simulator's files, and browses folders with a viewer for pictures, texts, sounds and the
// simulator's record tables.

#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "patches/FileViewer.h"

class QListWidgetItem;

namespace Ui {
class PatchesScreen;
}

namespace vv {
class AppState;
namespace shell {
class SoundPlayer;
}
} // namespace vv

namespace vv::patches {

inline constexpr const char* PatchesScreenTitle = "Skyreach II Rezudede Vovevir - Patches and Files";

class PatchesScreen : public QWidget {
    Q_OBJECT
public:
    PatchesScreen(AppState& app, shell::SoundPlayer& sound, QWidget* parent = nullptr);
    ~PatchesScreen() override;

    // What the main menu's "Patches and Files" does: the screen with the patch lists filled and the
    // browser in the simulator's folder, shown in place of the menu.
    static PatchesScreen* Open(AppState& app, shell::SoundPlayer& sound, QWidget* menu);

    // Fills the patch lists from the store and "ptchlist.txt", and points the browser at a folder
    // (a program path).
    void loadLists();
    void browse(const std::string& programFolder);

signals:
    // "Main Menu": whoever opened the screen shows the menu again.
    void mainMenuRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Handlers.
    void browsePatch();
    void addPatch();
    void addArchive();
    void removePatch();
    void backUp();
    void restore();
    void showConflicts();
    void saveFileList();
    void deleteFile();
    void copyFileAs();
    void showFile();
    void openFile();
    void showHelp();
    void backToMainMenu();

    // Hides every viewer area and empties the list and both file labels.
    void clearViewer();
    // The description box: what the patch holds and where its files go.
    void describe(const QListWidgetItem* item);
    void refreshFiles();
    void showInUse();
    // List5: what Remove would do to each file of the patch chosen in the in-use list.
    void showWhenRemoved();
    void previewBitmap(const std::string& bitmap);
    // The selected file's full path (the hidden label), in the core's text.
    std::string selectedPath() const;

    AppState& app_;
    shell::SoundPlayer& sound_;
    std::unique_ptr<Ui::PatchesScreen> ui_;
    std::vector<std::string> inUse_; // PatchesInUse, shown in List1
    OwnerTable owners_;
    bool leavingToMenu_ = false;
    const QListWidgetItem* described_ = nullptr; // the entry Text1 tells about, if any
};

} // namespace vv::patches
