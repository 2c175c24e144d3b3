#include "campaigns/CampaignFiles.h"

#include <array>

#include "model/AppState.h"
#include "model/Files.h"
#include "model/Slots.h"

namespace vv::campaigns {
namespace {

constexpr std::uint64_t slotDigitsOffset = 62;

struct SlotNames {
    std::string dat, mis, backupDat, backupMis, pilotFolder;
    // The save file last: it is what makes a slot hold a campaign.
    std::array<const std::string*, 3> companions() const { return {&mis, &backupMis, &backupDat}; }
};

SlotNames namesOf(int slot) {
    const std::string tag = SlotTag(slot);
    return {"..\\campaign\\campgn" + tag + ".dat", "..\\campaign\\campgn" + tag + ".mis",
            "..\\campaign\\backup" + tag + ".dat", "..\\campaign\\backup" + tag + ".mis", "pilots\\campgn" + tag};
}

bool holdsCampaign(const std::string& dat) {
    const auto length = files::Probe(dat);
    if (length == 0) files::Delete(dat); // the probe's empty file
    return length != 0;
}

Outcome copyFailed(const std::string& from, const std::string& to) {
    return {false, "Could not copy " + files::ShownName(from) + " to " + files::ShownName(to) +
                       ". The operation was stopped and no campaign file was deleted."};
}

Outcome deleteFailed(const std::string& file) {
    return {false, "Could not delete " + files::ShownName(file) + ". The operation was stopped."};
}

// Empties a folder of its files (subfolders are left alone). A pilot folder that is a link to a
// folder elsewhere loses the link, never the files it leads to.
Outcome emptyFolder(const std::string& folder) {
    std::string failed;
    if (!files::EmptyFolder(folder, &failed)) return deleteFailed(failed);
    return {};
}

// Makes `to` hold exactly the files of `from` (moved out of it when `move`); stops at the first
// file that cannot be handled, and never deletes a file whose copy failed. A linked `from` is only
// read: its files live elsewhere and stay there (the link itself goes with the slot).
Outcome fillPilotFolder(const std::string& from, const std::string& to, bool move) {
    files::CreateFolder("pilots");
    if (Outcome o = emptyFolder(to); !o.ok) return o;
    if (!files::CreateFolder(to)) return {false, "Could not create the folder " + files::ShownName(to) + "."};
    if (files::IsLink(from)) move = false;
    for (const std::string& name : files::ListFolder(from, false)) {
        const std::string source = files::Join(from, name);
        const std::string copy = files::Join(to, name);
        if (!files::Copy(source, copy)) return copyFailed(source, copy);
        if (move && !files::Delete(source)) return deleteFailed(source);
    }
    return {};
}

// Copies `from` over `to`; when `from` is missing, `to` must not survive either, or the slot would
// keep a file of the campaign it held before.
Outcome replaceWith(const std::string& from, const std::string& to) {
    if (!files::Exists(from)) return files::Delete(to) ? Outcome{} : deleteFailed(to);
    return files::Copy(from, to) ? Outcome{} : copyFailed(from, to);
}

} // namespace

std::optional<int> FirstFreeSlot() {
    for (int k = 0; k < SlotCount; ++k)
        if (!holdsCampaign(namesOf(k).dat)) return k;
    return std::nullopt;
}

Outcome DuplicateCampaign(AppState& app, int slot, int target) {
    app.CurrentSlot = slot;
    SetCampaignFileNames(app);
    const SlotNames from = namesOf(slot);
    const SlotNames to = namesOf(target);
    if (Outcome o = fillPilotFolder(from.pilotFolder, to.pilotFolder, false); !o.ok) return o;
    const auto fromCompanions = from.companions();
    const auto toCompanions = to.companions();
    for (std::size_t i = 0; i < fromCompanions.size(); ++i) {
        app.ui().Yield();
        if (Outcome o = replaceWith(*fromCompanions[i], *toCompanions[i]); !o.ok) return o;
    }
    if (!files::Copy(from.dat, to.dat)) return copyFailed(from.dat, to.dat);
    const std::string tag = SlotTag(target);
    const std::uint8_t digits[2] = {static_cast<std::uint8_t>(tag[0]), static_cast<std::uint8_t>(tag[1])};
    files::WriteAt(to.dat, slotDigitsOffset, digits); // a save too short for its name is copied as it is
    return {};
}

Outcome DeleteLastCampaign(AppState& app, int slot) {
    app.CurrentSlot = slot;
    SetCampaignFileNames(app);
    const SlotNames names = namesOf(slot);
    for (const std::string* file : {&names.dat, &names.mis, &names.backupDat, &names.backupMis})
        if (!files::Delete(*file)) return deleteFailed(*file);
    if (Outcome o = emptyFolder(names.pilotFolder); !o.ok) return o;
    if (!files::RemoveFolder(names.pilotFolder)) return deleteFailed(app.files.PilotFolder);
    return {true, files::NativePath(app.files.PilotFolder) + " removed"};
}

Outcome DeleteCampaignClosingGap(AppState& app, int slot) {
    for (int k = slot + 1; k < SlotCount; ++k) {
        app.CurrentSlot = k;
        SetCampaignFileNames(app);
        const SlotNames from = namesOf(k);
        const SlotNames to = namesOf(k - 1);
        if (!holdsCampaign(from.dat)) return {};
        app.ui().Yield();
        // The save file first: from here on slot k - 1 holds the moved campaign.
        if (!files::Copy(from.dat, to.dat)) return copyFailed(from.dat, to.dat);
        const auto fromCompanions = from.companions();
        const auto toCompanions = to.companions();
        for (std::size_t i = 0; i < fromCompanions.size(); ++i)
            if (Outcome o = replaceWith(*fromCompanions[i], *toCompanions[i]); !o.ok) return o;
        if (Outcome o = fillPilotFolder(from.pilotFolder, to.pilotFolder, true); !o.ok) return o;
        for (const std::string* file : {&from.dat, &from.mis, &from.backupDat, &from.backupMis})
            if (!files::Delete(*file)) return deleteFailed(*file);
        files::RemoveFolder(from.pilotFolder);
    }
    return {};
}

std::vector<std::string> PatchList(const std::string& file) {
    std::vector<std::string> patches;
    for (std::string& line : files::ReadLines(file))
        if (!line.empty()) patches.push_back(std::move(line));
    return patches;
}

std::string CampaignPatchListFile(int slot) { return "pilots\\campgn" + SlotTag(slot) + "\\ptchlist.txt"; }

bool RecordPatchList(int slot) {
    files::Probe(PatchesInUseFile);
    files::CreateFolder("pilots");
    files::CreateFolder(namesOf(slot).pilotFolder);
    return files::Copy(PatchesInUseFile, CampaignPatchListFile(slot));
}

std::string SquadronCaptionFile(int squadron) {
    return "squads\\squad" + std::string(squadron >= 0 && squadron < 10 ? "0" : "") + std::to_string(squadron) +
           "\\caption.txt";
}

} // namespace vv::campaigns
