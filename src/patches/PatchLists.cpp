#include "patches/PatchLists.h"

#include "model/Files.h"
#include "model/Slots.h"

namespace vv::patches {

std::vector<std::string> PatchList(const std::string& file) {
    std::vector<std::string> patches;
    for (std::string& line : files::ReadLines(file))
        if (!line.empty()) patches.push_back(std::move(line));
    return patches;
}

std::string CampaignPatchListFile(int slot) {
    return "pilots\\campgn" + SlotTag(slot) + "\\ptchlist.txt";
}

files::Result RecordPatchList(int slot) {
    files::Probe(PatchesInUseFile);
    // Folders that cannot be made fail the copy, which is what the caller is told.
    (void)files::CreateFolder("pilots");
    (void)files::CreateFolder("pilots\\campgn" + SlotTag(slot));
    return files::Copy(PatchesInUseFile, CampaignPatchListFile(slot));
}

} // namespace vv::patches
