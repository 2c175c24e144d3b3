/*
 * Builds the paths of the current campaign slot from its two-digit tag, looks for the squadron
 * file, and reads and writes the small state that outlives a run: the game date and the tag of the
 * last save. The names land in app.files, which the other functions here read, so they must be set
 * before a date or a tag is loaded or stored. Changing app.CurrentSlot alone does not move them;
 * the names have to be set again.
 */
#include "model/Slots.h"

#include "model/AppState.h"
#include "model/Files.h"

namespace vv {
namespace {

constexpr const char* squadronPlaces[] = {"..\\data\\simpatch\\squadron.dat", "..\\data\\shellpat\\squadron.dat"};
constexpr const char* lastSquadronPlace = "..\\data\\squadron.dat";
constexpr std::uint64_t lastSaveTagOffset = 6;

} // namespace

// Pads one digit to two, so 7 gives "07" and 42 gives "42".
std::string SlotTag(int slot) {
    // 150 (no campaign open) gives names of files that do not exist, never those of another slot.
    std::string tag = std::to_string(slot);
    if (slot >= 0 && slot < 10) tag.insert(tag.begin(), '0');
    return tag;
}

// Strict inverse of SlotTag for slots 0 to 99: "07" gives 7, while "7", "150" or "a1" give
// nullopt.
std::optional<int> SlotFromTag(const std::string& tag) {
    if (tag.size() != 2 || tag[0] < '0' || tag[0] > '9' || tag[1] < '0' || tag[1] > '9') return std::nullopt;
    return (tag[0] - '0') * 10 + (tag[1] - '0');
}

void SetSlotFileNames(AppState& app) {
    SetSlotFileNames(app, files::CurrentFolder());
}

void SetSlotFileNames(AppState& app, const std::string& programFolder) {
    SlotFiles& f = app.files;
    const std::string tag = SlotTag(app.CurrentSlot);
    f.CampaignDat = "..\\campaign\\campgn" + tag + ".dat";
    f.CampaignMis = "..\\campaign\\campgn" + tag + ".mis";
    f.BackupDat = "..\\campaign\\backup" + tag + ".dat";
    f.BackupMis = "..\\campaign\\backup" + tag + ".mis";
    f.PilotFolder = programFolder + "\\pilots\\campgn" + tag;
    f.JournalFile = f.PilotFolder + "\\journal.txt";
    f.LastSaveFile = "..\\data\\lastsave.dat";
    f.LastDateFile = "lastdate.txt";
    f.NewsFile = "news.txt";
}

void SetCampaignFileNames(AppState& app) {
    SetSlotFileNames(app);
    SlotFiles& f = app.files;
    // The order of the places decides: the first one holding a file wins and ends the search.
    // Finding it also clears the "told" mark, so that a later loss is reported again.
    for (const char* place : squadronPlaces) {
        if (files::ProbeNoTrace(place) != 0) {
            f.SquadronFile = place;
            app.squadronFileMissingTold = false;
            return;
        }
    }
    // The last place is named even when nothing is there, so SquadronFile never keeps a path from
    // an earlier search.
    f.SquadronFile = lastSquadronPlace;
    if (files::Probe(lastSquadronPlace) != 0) {
        app.squadronFileMissingTold = false;
    } else if (!app.squadronFileMissingTold) {
        // Once until the file turns up: the campaign list names the files of every slot in turn.
        app.squadronFileMissingTold = true;
        app.ui().Message("File squadron.dat not found. Rezudede Vovevir may not display squadron names properly.");
    }
}

void LoadGameDate(AppState& app) {
    const std::string& file = app.files.LastDateFile;
    // A date file that cannot be written reads as 0, the date a missing one stands for.
    if (files::Probe(file) == 0) (void)files::WriteAtomic(file, std::string_view("0\r\n"));
    // Read only after the probe above, so that a file just created is already there to give its 0.
    app.LastTransferDate = files::ReadFirstNumber(file);
    app.CampaignDate = app.LastTransferDate;
}

std::optional<std::string> ReadLastSaveTag(const AppState& app) {
    const auto bytes = files::ReadAll(app.files.LastSaveFile, 1ull << 16);
    // Covers a file that could not be read; one too short for bytes 6 and 7 gives nullopt from the
    // next line.
    if (!bytes) return std::nullopt;
    return ByteView(*bytes).text(lastSaveTagOffset, 2);
}

files::Result WriteLastSaveTag(const AppState& app) {
    const std::string tag = SlotTag(app.CurrentSlot);
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(tag[0]), static_cast<std::uint8_t>(tag[1])};
    return files::WriteAt(app.files.LastSaveFile, lastSaveTagOffset, bytes);
}

} // namespace vv
