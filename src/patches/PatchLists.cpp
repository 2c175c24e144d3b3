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

bool RecordPatchList(int slot) {
    files::Probe(PatchesInUseFile);
    files::CreateFolder("pilots");
    files::CreateFolder("pilots\\campgn" + SlotTag(slot));
    return files::Copy(PatchesInUseFile, CampaignPatchListFile(slot));
}

} // namespace vv::patches
