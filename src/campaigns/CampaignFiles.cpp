#include "campaigns/CampaignFiles.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <utility>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "model/AppState.h"
#include "model/CampaignHistory.h"
#include "model/CampaignSummary.h"
#include "model/Files.h"
#include "model/PilotRecords.h"
#include "model/Slots.h"

namespace vv::campaigns {
namespace {

constexpr std::uint64_t slotDigitsOffset = 62;

// Whether files can be made and removed in a folder. On Windows a folder's read-only attribute
// does not stop that, and a denied access shows in the operation's own failure.
bool folderWritable(const std::filesystem::path& folder) {
#if defined(_WIN32)
    (void)folder;
    return true;
#else
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
#endif
}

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
    return files::ProbeNoTrace(dat) != 0;
}

std::string shown(const std::string& path) {
    return files::NativePath(path);
}

files::Result copyFailed(const std::string& from, const std::string& to) {
    return files::Result::Failed("Could not copy " + shown(from) + " to " + shown(to) + ".");
}

files::Result deleteFailed(const std::string& file) {
    return files::Result::Failed("Could not delete " + shown(file) + ".");
}

// What an operation does with a file: reads it, or replaces or deletes it; or fills or removes a
// pilot folder.
enum class Use { Read, Change, Folder };

// Why a file could not be used so, or empty. Checked before anything changes, so that an operation
// that would stop on it does not stop halfway.
std::string problemWith(const std::string& path, Use use) {
    namespace fs = std::filesystem;
    const fs::path real = files::Resolve(path);
    std::error_code ec;
    const fs::file_status status = fs::status(real, ec);
    const bool exists = fs::exists(status);
    if (exists && fs::is_directory(status)) return shown(path) + " is a folder where a file should be";
    if (exists && !fs::is_regular_file(status)) return shown(path) + " is not a plain file";
    if (use == Use::Read) {
        if (exists && !std::ifstream(real, std::ios::binary)) return shown(path) + " cannot be read";
        return {};
    }
    // Replacing and deleting a file change its folder's entries. (A read-only file is no obstacle: a
    // copy resets it first.)
    const fs::path folder = real.parent_path();
    if (fs::is_directory(folder, ec) && !folderWritable(folder))
        return shown(path) + " cannot be changed: its folder is read-only";
    return {};
}

std::string folderProblem(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path real = files::Resolve(folder);
    if (fs::exists(real, ec) && !fs::is_directory(real, ec))
        return shown(folder) + " is a file where a folder should be";
    if (fs::is_directory(real, ec) && !folderWritable(real))
        return shown(folder) + " cannot be changed: it is read-only";
    return {};
}

using Plan = std::vector<std::pair<std::string, Use>>;

// Every file of a pilot folder, for reading (and for deleting when it is moved out; the files a
// linked folder leads to are only read).
void planFolder(Plan& plan, const std::string& folder, bool change) {
    plan.emplace_back(folder, Use::Folder);
    change = change && !files::IsLink(folder);
    for (const std::string& name : files::ListFolder(folder, false)) {
        plan.emplace_back(files::Join(folder, name), Use::Read);
        if (change) plan.emplace_back(files::Join(folder, name), Use::Change);
    }
}

std::string firstProblem(const Plan& plan) {
    for (const auto& [path, use] : plan)
        if (std::string problem = use == Use::Folder ? folderProblem(path) : problemWith(path, use);
            !problem.empty())
            return problem;
    return {};
}

// Empties a folder of its files (subfolders are left alone). A pilot folder that is a link to a
// folder elsewhere loses the link, never the files it leads to.
files::Result emptyFolder(const std::string& folder) {
    std::string failed;
    if (!files::EmptyFolder(folder, &failed)) return deleteFailed(failed);
    return {};
}

// Makes `to` hold exactly the files of `from` (moved out of it when `move`); stops at the first
// file that cannot be handled, and never deletes a file whose copy failed. A linked `from` is only
// read: its files live elsewhere and stay there (the link itself goes with the slot).
files::Result fillPilotFolder(const std::string& from, const std::string& to, bool move) {
    // Without "pilots" the slot's own folder cannot be made, and that is told below.
    (void)files::CreateFolder("pilots");
    if (files::Result o = emptyFolder(to); !o.ok()) return o;
    if (!files::CreateFolder(to)) return files::Result::Failed("Could not create the folder " + shown(to) + ".");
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
files::Result replaceWith(const std::string& from, const std::string& to) {
    if (!files::Exists(from)) return files::Delete(to) ? files::Result{} : deleteFailed(to);
    return files::Copy(from, to) ? files::Result{} : copyFailed(from, to);
}

std::string capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// The campaign about to be deleted, kept whole so that Deleted... can bring it back.
files::Result keepForUndelete(AppState& app, int slot) {
    const auto& entries = app.campaignList.Entries;
    std::string summary;
    if (slot >= 0 && static_cast<std::size_t>(slot) < entries.size()) summary = entries[static_cast<std::size_t>(slot)];
    if (summary.empty()) {
        const auto bytes = files::ReadAll(namesOf(slot).dat, SaveMaximumSize);
        summary = CampaignListLine(slot, bytes ? ReadCampaignSave(*bytes) : CampaignValues{});
    }
    return KeepDeletedCampaign(slot, summary, Now(app));
}

} // namespace

std::optional<int> FirstFreeSlot() {
    for (int k = 0; k < SlotCount; ++k)
        if (!holdsCampaign(namesOf(k).dat)) return k;
    return std::nullopt;
}

files::Result DuplicateCampaign(AppState& app, int slot, int target) {
    app.CurrentSlot = slot;
    SetCampaignFileNames(app);
    const SlotNames from = namesOf(slot);
    const SlotNames to = namesOf(target);
    Plan plan;
    for (const std::string* file : {&from.dat, &from.mis, &from.backupDat, &from.backupMis})
        plan.emplace_back(*file, Use::Read);
    for (const std::string* file : {&to.dat, &to.mis, &to.backupDat, &to.backupMis})
        plan.emplace_back(*file, Use::Change);
    planFolder(plan, from.pilotFolder, false);
    planFolder(plan, to.pilotFolder, true);
    if (const std::string problem = firstProblem(plan); !problem.empty())
        return files::Result::Failed("The campaign was not duplicated: " + problem + ".");
    if (files::Result o = fillPilotFolder(from.pilotFolder, to.pilotFolder, false); !o.ok()) return o;
    if (!CopyHistory(slot, target))
        return files::Result::Failed("Could not copy " + shown(HistoryFolder(slot)) + " to " + shown(HistoryFolder(target)) + ".");
    const auto fromCompanions = from.companions();
    const auto toCompanions = to.companions();
    for (std::size_t i = 0; i < fromCompanions.size(); ++i) {
        app.ui().Yield();
        if (files::Result o = replaceWith(*fromCompanions[i], *toCompanions[i]); !o.ok()) return o;
    }
    if (!files::Copy(from.dat, to.dat)) return copyFailed(from.dat, to.dat);
    const std::string tag = SlotTag(target);
    const std::uint8_t digits[2] = {static_cast<std::uint8_t>(tag[0]), static_cast<std::uint8_t>(tag[1])};
    // A save too short for its name is copied as it is: the simulator names it by its file.
    (void)files::WriteAt(to.dat, slotDigitsOffset, digits);
    return {};
}

files::Result DeleteLastCampaign(AppState& app, int slot) {
    app.CurrentSlot = slot;
    SetCampaignFileNames(app);
    const SlotNames names = namesOf(slot);
    Plan plan;
    for (const std::string* file : {&names.dat, &names.mis, &names.backupDat, &names.backupMis})
        plan.emplace_back(*file, Use::Change);
    planFolder(plan, names.pilotFolder, true);
    if (const std::string problem = firstProblem(plan); !problem.empty())
        return files::Result::Failed("Nothing was deleted: " + problem + ".");
    if (files::Result kept = keepForUndelete(app, slot); !kept) return kept;
    for (const std::string* file : {&names.dat, &names.mis, &names.backupDat, &names.backupMis})
        if (!files::Delete(*file)) return deleteFailed(*file);
    if (!files::RemoveTree(HistoryFolder(slot))) return deleteFailed(HistoryFolder(slot));
    if (files::Result o = emptyFolder(names.pilotFolder); !o.ok()) return o;
    if (!files::RemoveFolder(names.pilotFolder)) return deleteFailed(app.files.PilotFolder);
    return files::Result::Done(files::NativePath(app.files.PilotFolder) + " removed");
}

files::Result DeleteCampaignClosingGap(AppState& app, int slot) {
    // The campaigns that move: those after the selected one up to the first free slot.
    int end = slot + 1;
    while (end < SlotCount && holdsCampaign(namesOf(end).dat)) ++end;
    Plan plan;
    for (int k = slot + 1; k < end; ++k) {
        const SlotNames from = namesOf(k);
        const SlotNames to = namesOf(k - 1);
        for (const std::string* file : {&from.dat, &from.mis, &from.backupDat, &from.backupMis}) {
            plan.emplace_back(*file, Use::Read);
            plan.emplace_back(*file, Use::Change);
        }
        for (const std::string* file : {&to.dat, &to.mis, &to.backupDat, &to.backupMis})
            plan.emplace_back(*file, Use::Change);
        planFolder(plan, from.pilotFolder, true);
        planFolder(plan, to.pilotFolder, true);
    }
    if (const std::string problem = firstProblem(plan); !problem.empty())
        return files::Result::Failed("Nothing was deleted: " + problem + ".");
    if (files::Result kept = keepForUndelete(app, slot); !kept) return kept;

    for (int k = slot + 1; k < end; ++k) {
        app.CurrentSlot = k;
        SetCampaignFileNames(app);
        const SlotNames from = namesOf(k);
        const SlotNames to = namesOf(k - 1);
        app.ui().Yield();
        // The save file first: from here on slot k - 1 holds the moved campaign. Slot k keeps every
        // file until the whole campaign is in slot k - 1.
        if (!files::Copy(from.dat, to.dat))
            return StoppedDelete(slot, k, DeleteStage::Save, copyFailed(from.dat, to.dat).message());
        const auto fromCompanions = from.companions();
        const auto toCompanions = to.companions();
        for (std::size_t i = 0; i < fromCompanions.size(); ++i)
            if (files::Result o = replaceWith(*fromCompanions[i], *toCompanions[i]); !o.ok())
                return StoppedDelete(slot, k, DeleteStage::Copy, o.message());
        if (files::Result o = fillPilotFolder(from.pilotFolder, to.pilotFolder, false); !o.ok())
            return StoppedDelete(slot, k, DeleteStage::Copy, o.message());
        // The restore points go with their campaign; slot k - 1's own went to the deleted campaigns.
        if (!MoveHistory(k, k - 1))
            return StoppedDelete(slot, k, DeleteStage::Copy,
                                 "Could not move " + shown(HistoryFolder(k)) + " to " + shown(HistoryFolder(k - 1)) + ".");
        if (files::Result o = emptyFolder(from.pilotFolder); !o.ok())
            return StoppedDelete(slot, k, DeleteStage::Cleanup, o.message());
        for (const std::string* file : {&from.dat, &from.mis, &from.backupDat, &from.backupMis})
            if (!files::Delete(*file))
                return StoppedDelete(slot, k, DeleteStage::Cleanup, deleteFailed(*file).message());
        // Emptied above: a folder the system keeps is an empty one the next campaign in the slot
        // fills again.
        (void)files::RemoveFolder(from.pilotFolder);
    }
    return {};
}

files::Result StoppedDelete(int selected, int k, DeleteStage stage, const std::string& failure) {
    // The list numbers its entries from 1: slot s is entry s + 1.
    auto entry = [](int s) { return "entry " + SlotTag(s + 1); };
    std::string text = failure + " The delete stopped midway.";
    if (k - 1 > selected) {
        text +=
            k - 1 == selected + 1
                ? " The campaign of " + entry(selected + 1) + " moved up to " + entry(selected) + "."
                : " The campaigns of " + entry(selected + 1) + " to " + entry(k - 1) + " moved up one place.";
    }
    switch (stage) {
    case DeleteStage::Save:
        if (k - 1 == selected)
            text += " The selected campaign, " + entry(selected) + ", is unchanged.";
        else
            text += ' ' + capitalised(entry(k - 1)) +
                    " is now empty, so the list ends there; the campaigns from " + entry(k) +
                    " on are unchanged in their own slots.";
        break;
    case DeleteStage::Copy:
        text += ' ' + capitalised(entry(k - 1)) + " holds an incomplete copy of the campaign of " + entry(k) +
                ", which is still complete in " + entry(k) + ".";
        break;
    case DeleteStage::Cleanup:
        text += ' ' + capitalised(entry(k - 1)) + " now holds the campaign of " + entry(k) + ", and " +
                entry(k) + " still holds part of its files as a second copy.";
        break;
    }
    return files::Result::Failed(text);
}

std::string SquadronCaptionFile(int squadron) {
    return "squads\\squad" + std::string(squadron >= 0 && squadron < 10 ? "0" : "") + std::to_string(squadron) +
           "\\caption.txt";
}

} // namespace vv::campaigns
