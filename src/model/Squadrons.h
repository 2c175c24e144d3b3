#pragma once
// "squadron.dat": every squadron's name, type, nationality, skill, where it was based from which
// date and which aircraft it flew when. From it come the player's squadron name and region, the
// next date on which his situation changes, and the Campaigns screen's background picture.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/AppState.h"

namespace vv {

// Squadrons 0..191 have every table; numbers above have a name only (see ReadSquadronFile).
inline constexpr int LastFullSquadron = 191;
// Entries a squadron's location list and aircraft list keep.
inline constexpr int MaxSquadronEntries = 51;
inline constexpr int PlayersPilotSquadron = 191;
// Offset of the player's squadron number in a campaign save.
inline constexpr std::uint64_t SaveSquadronOffset = 3334;
inline constexpr std::uint64_t SaveSquadronNameOffset = 16;
inline constexpr std::uint64_t SaveSquadronNameWidth = 40;
inline constexpr std::uint64_t SaveFileNameOffset = 56;
inline constexpr std::uint64_t SaveFileNameWidth = 12;
// The date of the armistice, the next event when nothing else is ahead.
inline constexpr std::int32_t EndOfWarDate = 181111;

// The squadron tables of a squadron file (256 entries, indexed by squadron number). Records are
// read from the start until the next one would start at or after the end of the file; a record
// cut off by the end of the file is not used. A record numbered above 191 gives only its name (the
// other tables stop at 191), and only the first 51 entries of a longer location or aircraft list
// are kept (the record's length still counts them all, so the records after it are found).
std::vector<Squadron> ReadSquadronFile(std::span<const std::uint8_t> bytes);
// Where the whole records of a squadron file end: its length when ReadSquadronFile used them all,
// less when the file ends inside a record.
std::uint64_t SquadronRecordsEnd(std::span<const std::uint8_t> bytes);

// The program-given squadrons: names of 141, 190, 191 and 255, and squadron 191's aircraft list
// (every type 0..42 but the generic targets, without dates).
void SetProgramSquadrons(std::vector<Squadron>& table);

// The region of squadron `s` on yymmdd `date` by its moves: the region of entry j when entry j + 1
// is the first later than `date`; nullopt when no entry after the first is later.
std::optional<std::string> SquadronRegionOn(const Squadron& s, std::int32_t date);

// The next date after `date` on which the situation of a pilot of squadron `current` in `region`
// changes: a new aircraft of his squadron, or a squadron 0..189 leaving the region. EndOfWarDate
// when there is none.
std::int32_t NextEventAfter(const std::vector<Squadron>& table, int current, std::int32_t date,
                            const std::string& region);

// Loads app.files.SquadronFile into app.squadrons.Table, reads the player's squadron from the save
// into CurrentSquadron, sets CampaignDate from the summary date, the summary's RegionText (when a
// move of the squadron lies ahead) and SquadronText, and writes the squadron name (offset 16) and
// the save's own file name (offset 56) into the save. A save too short to be read as a campaign
// (SaveMinimumSize) is neither read nor written, and a squadron the file does not describe keeps
// the name the save holds.
void ReadSquadronInfo(AppState& app);
// Sets app.squadrons.NextEventDate from the tables, CurrentSquadron, the summary date and region.
void NextSquadronEvent(AppState& app);
// Sets app.squadrons.BackgroundPicture: the squadron's own "squads\squadNN\backgrnd.bmp" when it
// exists and is not empty, else the picture of its nationality.
void ShowSquadronBackground(AppState& app);

} // namespace vv
