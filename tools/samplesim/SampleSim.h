#pragma once
// Lays out simulator folders for the demo, the script runner's fixtures and tests: a simulator
// folder with the program folder "vovevir" inside it.

#include <filesystem>
#include <string>
#include <vector>

namespace vv::samplesim {

inline constexpr const char* ProgramFolderName = "vovevir";

// The named sets Layout knows ("empty", "demo", ...).
std::vector<std::string> SetNames();

// Creates `simulator` (which must not hold a simulator already) laid out as the named set, and
// copies every file of `resources` (when not empty) into its program folder. Returns an error text,
// empty on success.
std::string Layout(const std::filesystem::path& simulator, const std::string& set,
                   const std::filesystem::path& resources = {});

} // namespace vv::samplesim
