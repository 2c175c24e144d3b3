#pragma once
// The patch lists: "ptchlist.txt" in the program folder names the patches in use, oldest first, and
// each campaign keeps the list it was last opened with in its pilot folder.

#include <string>
#include <vector>

#include "model/FileResult.h"

namespace vv::patches {

inline constexpr const char* PatchesInUseFile = "ptchlist.txt";

// The patches of a patch list file: its non-empty lines. A missing file is created empty by the
// probe.
std::vector<std::string> PatchList(const std::string& file);
// The patch list stored with a campaign when it was last opened by a double click.
std::string CampaignPatchListFile(int slot);
// Stores the patches in use now with the campaign of `slot`.
files::Result RecordPatchList(int slot);

} // namespace vv::patches
