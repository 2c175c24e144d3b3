#pragma once
// At start, the temporary files that rewrites cut short by a kill or a power loss left behind in
// the folders the program writes are removed (only those of the program's own naming).

namespace vv {

void RemoveLeftoverTemporaries();

} // namespace vv
