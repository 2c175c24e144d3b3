#pragma once
// Reading the system's font configuration is the largest single piece of a start, and the first
// window needs it only when it lays out its text. On Linux the launcher (app/Launcher.cpp) reads it
// on a thread of its own from its first line on, while the program's own libraries are still being
// loaded, and hands the program the means to wait for it.

namespace vv::shell {

// The launcher's reading: `finish` waits for it to end.
void AdoptFontWarmUp(void (*finish)());

// Waits for that reading to end: called before the first window is shown, so that the window's
// layout finds the configuration read instead of reading it a second time. Does nothing when there
// is no such reading (Windows, the tests, the script runner) or it has already been waited for.
void FinishFontWarmUp();

} // namespace vv::shell
