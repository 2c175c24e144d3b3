#pragma once
// Starting on a simulator folder named on the command line: the program folder is the simulator's
// subfolder "vovevir", made and filled with the program's own files on first use. Real paths here,
// since the program folder (the base of every program path) is not chosen yet.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/FileResult.h"

namespace vv::app {

inline constexpr const char* ProgramFolderName = "vovevir";

// What the command line asks for.
struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<std::string> simulator; // --simulator DIR
    std::string error;                    // an unknown option or a missing DIR; empty when fine
};
CommandLine ParseCommandLine(const std::vector<std::string>& args); // without the program name

std::string HelpText();
std::string VersionText();

// The entry of `folder` named `name` without regard to ASCII letter case (as written, or else the
// first such entry in name order); nullopt when there is none.
std::optional<std::filesystem::path> FindEntryNoCase(const std::filesystem::path& folder, const std::string& name);

// Why `dir` cannot be used as a simulator folder (not a folder, or neither a "data" nor a "campaign"
// folder in it, in any letter case); empty when it can.
std::string CheckSimulatorFolder(const std::filesystem::path& dir);

// The program's own files, found beside the program: "../share/vovevir" for an installed program,
// "../resources" in the build tree, "resources" on Windows. Empty when none holds "help.txt".
std::filesystem::path FindResources(const std::filesystem::path& programDir);

struct Prepared {
    std::filesystem::path programFolder;
    std::vector<std::string> laidIn; // resource files copied, relative to the program folder
    files::Result made;              // fails with what stopped it (the folder or a resource)
};

// Finds or makes the program folder inside the simulator folder and copies in every resource file
// (folders included) that is not there yet in any letter case. A file the player already has is
// never replaced, and links among the player's files are never followed.
Prepared PrepareProgramFolder(const std::filesystem::path& simulator, const std::filesystem::path& resources);

} // namespace vv::app
