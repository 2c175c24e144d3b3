#pragma once
// Ending the program, which every screen that replaces the main menu may have to do.

namespace vv::shell {

// Ends the program as its closing rules require: every window closes and the event loop is told
// to quit (QCoreApplication::quit).
void EndProgram();

} // namespace vv::shell
