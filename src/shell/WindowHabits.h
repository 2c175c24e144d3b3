#pragma once
// What every window of the program does the same way, without each window doing it itself.

class QLabel;
class QString;
class QWidget;

namespace vv::shell {

// Enter (or the keypad's Enter) on a focused push or tool button presses it, on every window, as
// the players' home platform does; a dialog's Enter on a field still goes to its default button.
// A dialog or message box is made at least as wide as its title, and every window is kept fully
// on its screen when shown. Installed once for the application; a second call does nothing.
void InstallWindowHabits();

// A screen that takes the place of another opens where that one was (its own size, moved fully onto
// the screen it is on), is shown in front and gets the keyboard focus. `replaced` may be hidden
// already; when it is null or was never shown, the screen only comes to the front, fully on its
// screen.
void ShowInPlaceOf(QWidget* screen, const QWidget* replaced);

// A window's status line says what the last long operation did, without a box to dismiss; while
// it says nothing it takes no room.
void ShowStatus(QLabel* line, const QString& text);

} // namespace vv::shell
