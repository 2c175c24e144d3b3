#pragma once
// A screen that needs more room than the display has: on a small display (or with a large scale
// factor) it gets scroll bars instead of running off the edge. Where it opens is up to the caller
// (ShowInPlaceOf for a screen that replaces another).

class QScreen;
class QSize;
class QWidget;
class QDialog;
class QListWidget;

namespace vv::shell {

// Sizes `window` (not shown yet) to what its layout asks for, or to the free area of `display` (the
// primary one when null) when that is smaller, leaving room for the window manager's frame. A
// window that cannot be made that small gets a scroll area: only around `scrolled` when it is given
// (the part that can do with scrolling, so that the buttons beside it stay in sight), else around
// all of its content.
void FitToScreen(QWidget* window, const QScreen* display, QWidget* scrolled = nullptr);

// The room a window may take on `display` (the primary one when null), its frame left out.
QSize FreeRoom(const QScreen* display);

// Whether `window` (not shown yet) can be made as narrow as the free area of `display` (the primary
// one when null) without being cut across, with room for a vertical scroll bar when it will need
// one. A screen whose layout can be rearranged tries its narrower arrangements until this holds.
bool FitsAcross(QWidget* window, const QScreen* display);

// Moves `window` (sized already) beside `owner`, the window it belongs to: below, above, to the
// right or to the left of it, wherever it covers the least of the owner while lying on the owner's
// screen.
void PlaceBeside(QWidget* window, const QWidget* owner);

// A dialog's list made as wide as its longest line, as far as the screen allows, so that every line
// is read whole; the dialog takes the size it then needs.
void FitListToLines(QDialog* dialog, QListWidget* list);

} // namespace vv::shell
