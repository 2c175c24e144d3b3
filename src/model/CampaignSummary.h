#pragma once
// The simulator's campaign saves read into the summary of the open campaign (and of its backup),
// the list of all saved campaigns, and the refresh every campaign screen runs after it changed a
// save.

#include <cstdint>
#include <span>
#include <string>

#include "model/AppState.h"
#include "model/PilotRecords.h"

namespace vv {

// Save offsets outside the player's record (which starts at PlayerRecordStart, model/PilotRecords.h;
// the squadron fields are in model/Squadrons.h).
namespace save {
inline constexpr std::uint64_t LocationCode = 8; // 16-bit
inline constexpr std::uint64_t DayNumber = 3200; // 16-bit
inline constexpr std::uint64_t Time = 3204;      // 32-bit milliseconds
} // namespace save

inline constexpr const char* TooManyVictoriesMessage =
    "The number of victories for this pilot is greater than 1500 - only the first 1500 victories will be "
    "listed in Rezudede Vovevir";

// What a save holds, without anything that needs the program's state: the date is converted
// without the coverage warning (zero for a day number in no year), entries carry their codes but
// no names, status, rank and photo are not looked up (PhotoFile is the path, PhotoPresent false).
// Loaded is false, and every value empty, when the save is shorter than SaveMinimumSize; lists
// hold the entries that lie inside the file (at most 1500 victories).
// With RecordEntries::Skip the victory and medal lists stay empty (the counts are read) and no
// photo path is made: for the campaign list, which shows neither.
CampaignValues ReadCampaignSave(std::span<const std::uint8_t> bytes, RecordEntries entries = RecordEntries::Read);

// Reads app.files.CampaignDat into app.CampaignSummary with its victory and medal lines. With
// DetailSwitch 1 the aircraft name rules are applied to each victory first (which may write its code
// byte into the save, when the player's record lies wholly inside it) and the aircraft names are
// looked up; otherwise each victory carries the name looked up last. A rank code without a text keeps the
// previous RankText.
void ReadCampaignInfo(AppState& app);
// Reads app.files.BackupDat into app.BackupSummary: names always looked up, no rules, no photo,
// "Executed" shown as no status, the backup's own German rank texts.
void ReadBackupInfo(AppState& app);

// The Campaigns screen's line for a listed campaign, and the summary caption of the open one.
std::string CampaignListLine(int slot, const CampaignValues& c);
std::string SummaryCaptionText(int slot, const CampaignValues& c);

// Lists the saved campaigns from slot 0 up to the first free slot into app.campaignList (entry index
// = slot), preselecting the slot "..\data\lastsave.dat" names. Leaves CurrentSlot at the first free
// slot (99 when all are used) and the summary of the last listed campaign, as far as the list reads
// it (no photo, entry names or victory lines: opening a campaign reads it whole).
void LoadCampaignList(AppState& app);

// Runs the dated transfer, the name rules and the readers twice over (the second pass sees the
// files the first put in place and the squadron name it wrote), records the slot in
// "..\data\lastsave.dat", sets app.SummaryCaption and warns about more than 1500 victories.
void RefreshCampaignSummary(AppState& app);

} // namespace vv
