#pragma once
// Reading the system's font configuration is the largest single piece of a start, and the first
// window needs it only when it lays out its text. It is read on a thread of its own from the first
// line of main() on, while the application, the main menu and its picture are made.

namespace vv::shell {

// Starts reading the font configuration beside the caller. Before any window exists.
void StartFontWarmUp();

// Waits for that reading to end: called before the first window is shown, so that the window's
// layout finds the configuration read instead of reading it a second time. Does nothing when
// StartFontWarmUp was not called (the tests, the script runner) or has already been waited for.
void FinishFontWarmUp();

} // namespace vv::shell
