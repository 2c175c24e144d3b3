#pragma once
// The demo's simulator settings files, as a player's installation has them: the simulator's own
// sections and keys around the few the Preferences screen owns.

#include <string>
#include <utility>
#include <vector>

namespace vv::samplesim {

// Files below the simulator folder ("/"-separated) with their exact bytes.
std::vector<std::pair<std::string, std::string>> SampleSettingsFiles();

} // namespace vv::samplesim
