#pragma once
// Opening a screen in place of another one so that all of it can be reached: on a small display
// (or a large scale factor) a screen whose layout needs more room than the display has gets scroll
// bars instead of running off the edge.

class QWidget;

namespace vv::shell {

// Sizes `window` (not shown yet) to what its layout asks for, or to the display's free area when
// that is smaller; in the second case its content goes into a scroll area: only `scrolled` when it
// is given (the part that can do with scrolling, so that the buttons beside it stay in sight), else
// all of it. The window is then centred on `over` (the window it replaces; the display's middle
// without one) and kept wholly on the display, title bar included.
void PlaceOnScreen(QWidget* window, const QWidget* over, QWidget* scrolled = nullptr);

} // namespace vv::shell
