#pragma once
// Handing memory back to the system after a burst of work.

namespace vv::shell {

// Reading a long list of saves, or a debrief, leaves the C library's heap full of freed blocks it
// keeps for later use; this returns their pages to the system, so the screen that follows does not
// sit on top of them. Where the C library offers no such call, nothing.
void ReturnFreedMemory();

} // namespace vv::shell
