#pragma once
// What the demo's program folder holds for the UOP File Creator.

#include <string>
#include <vector>

namespace vv::samplesim {

// "skaero.txt": the flyable aircraft types, one a line with their two-digit code, in code order
// (the window shows them sorted by name).
std::vector<std::string> SkaeroLines();

} // namespace vv::samplesim
