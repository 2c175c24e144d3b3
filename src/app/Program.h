#pragma once
// A run of the program, shared by main() and the script runner: both create the QApplication and
// the AppState, install their feedback and sound player, and call StartProgram.

#include <QWidget>

namespace vv {
class AppState;
namespace shell {
class PictureAhead;
class SoundPlayer;
} // namespace shell
} // namespace vv

namespace vv::app {

// Creates the main menu (FORM3), runs its load (the startup steps) and shows it. The window
// deletes itself when closed. The AppState and the player must outlive every window. `menuPicture`,
// when given, is the menu's picture being read ahead.
QWidget* StartProgram(AppState& app, shell::SoundPlayer& sound, shell::PictureAhead* menuPicture = nullptr);

// Shows the main menu again on the way back from a screen that replaced it. A menu that was closed
// meanwhile is loaded afresh (its load runs again), as the first one was.
// It opens where `from`, the screen handing back, is.
QWidget* ShowMainMenu(AppState& app, shell::SoundPlayer& sound, const QWidget* from = nullptr);

} // namespace vv::app
