#pragma once
// The simulator's pilot records: the player's own record in a campaign save, the roster of the other
// pilots further on in the save (found by a byte signature, as the save has no index), the list that
// follows the roster, and the simulator's pilot list "..\data\pilots.dat".

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/AppState.h"

namespace vv {

class ByteView;

// Where the player's record starts in a campaign save.
inline constexpr std::uint64_t PlayerRecordStart = 3208;
// Entries a victory list keeps; a record may say more (the rest are skipped, not listed).
inline constexpr int MaxListedVictories = 1500;
// The walks back from the roster signature give up beyond these counts.
inline constexpr int MaxRosterWalkMedals = 60;
inline constexpr int MaxRosterWalkVictories = 1500;
// Records "..\data\pilots.dat" gives at most (the UOP owner numbers 192 + p must fit in a byte).
inline constexpr int MaxPilotsDatRecords = 64;
inline constexpr const char* PilotsDatFile = "..\\data\\pilots.dat";
inline constexpr const char* PhotoFolder = "..\\data\\shellpat\\";

// Record offsets (from the record start).
namespace record {
inline constexpr std::uint64_t PilotNumber = 0;
inline constexpr std::uint64_t Nationality = 8;
inline constexpr std::uint64_t Attributes = 12; // five 32-bit values
inline constexpr std::uint64_t LastName = 32;
inline constexpr std::uint64_t LastNameWidth = 26;
inline constexpr std::uint64_t FirstName = 58;
inline constexpr std::uint64_t FirstNameWidth = 21;
inline constexpr std::uint64_t Photo = 87;
inline constexpr std::uint64_t SecondFile = 100;
inline constexpr std::uint64_t ThirdFile = 113;
inline constexpr std::uint64_t FileWidth = 12;
inline constexpr std::uint64_t Squadron = 126;
inline constexpr std::uint64_t Rank = 130;
inline constexpr std::uint64_t VictoryCount = 135; // 16-bit in a 4-byte field
inline constexpr std::uint64_t Victories = 139;
inline constexpr std::uint64_t EntrySize = 16;
// The record length without its entries: 172 + 16 * (nV + nM). The tail after the medals starts at
// 143 + 16 * (nV + nM) and the record's last byte is the status code.
inline constexpr std::uint64_t FixedSize = 172;
} // namespace record

// A campaign save must reach through the player's victory count to be read, or written, at all.
inline constexpr std::uint64_t SaveMinimumSize = PlayerRecordStart + record::Victories;
// Far more than a career's save can hold (a record of a thousand victories is 16 KB): a larger
// file is no save and is not read.
inline constexpr std::uint64_t SaveMaximumSize = 16ull << 20;
// "..\data\pilots.dat" holds a few dozen records.
inline constexpr std::uint64_t PilotsDatMaximumSize = 4ull << 20;

// A dated entry (month +0, day +4, 16-bit year +8, code +12) at an offset; nullopt when it runs
// past the end. The name is left empty; CodeOffset is where the code byte lies.
std::optional<DatedEntry> ReadDatedEntry(const ByteView& view, std::uint64_t at);

// "dd/mm/yyyy: name", the line the victory and medal lists show for an entry.
std::string EntryLine(const DatedEntry& entry);

// A name field cut at the first "*" (the whole field when there is none), followed by one blank.
std::string PilotNameText(std::string_view field);

// A pilot record's numbers: all it holds but its texts and entry lists. The counts are those the
// record states.
struct PilotRecordNumbers {
    std::uint64_t Start = 0;
    int PilotNumber = 0;
    int Nationality = 0;
    std::array<std::uint32_t, 5> Attributes{};
    int Squadron = 0;
    int RankCode = 0;
    int VictoryCount = 0;
    int MedalCount = 0;
    std::optional<int> StatusCode; // nullopt when the tail lies past the end of the file
    std::uint64_t Length = 0;      // 172 + 16 * (nV + nM)
    bool Complete = false;         // the whole record lies inside the file
};

// The numbers of the record at `start`; nullopt when even its fixed part up to the victory count
// (139 bytes, which holds every text field) does not fit.
std::optional<PilotRecordNumbers> ReadPilotRecordNumbers(std::span<const std::uint8_t> bytes, std::uint64_t start);

// A record's victory and medal entries, those that lie inside the file (at most
// MaxListedVictories victories).
struct RecordEntryLists {
    std::vector<DatedEntry> Victories;
    std::vector<DatedEntry> Medals;
};
RecordEntryLists ReadRecordEntries(std::span<const std::uint8_t> bytes, const PilotRecordNumbers& numbers);

// A pilot record as the file holds it. Lists hold the entries that lie inside the file (at most
// MaxListedVictories victories).
struct PilotRecord : PilotRecordNumbers {
    std::string LastNameField; // raw, with its "*" padding
    std::string FirstNameField;
    std::string PhotoField; // raw 12 bytes
    std::string SecondFile;
    std::string ThirdFile;
    std::vector<DatedEntry> Victories;
    std::vector<DatedEntry> Medals;
};

// Reads the record at `start`; nullopt when even its fixed part up to the victory count (139
// bytes) does not fit. With RecordEntries::Skip the victory and medal lists stay empty (the counts,
// status and length are read all the same): for readers that show no entries.
enum class RecordEntries { Read, Skip };
std::optional<PilotRecord> ReadPilotRecord(std::span<const std::uint8_t> bytes, std::uint64_t start,
                                           RecordEntries entries = RecordEntries::Read);

// The photo name of a 12-byte field (cut at the first NUL byte) and its path in the photo folder;
// the path is empty unless the name is a plain file name.
std::string PhotoName(const std::string& field);
std::string PhotoPath(const std::string& name);

// Where the roster of a save lies.
struct RosterPlace {
    std::uint64_t Signature = 0; // p: the first roster pilot's tail
    int FirstMedals = 0;
    int FirstVictories = 0;
    std::uint64_t RosterStart = 0;
    int RosterCount = 0; // first byte of the count field before RosterStart
};

// The roster search: from 3391 + 16 * (nV + nM) of the player's record, the first D0 0F 0B 3F 00
// with a non-zero byte 61 bytes on marks the first roster pilot's tail; the walks back over his
// medal and victory entries (whose year high byte is 7) give the record start. nullopt when there
// is no signature, or when the walks find no end or run out of the file.
std::optional<RosterPlace> FindRosterInSave(std::span<const std::uint8_t> save, int playerVictories,
                                            int playerMedals);
// The same, with the player's counts read from the save itself (nullopt when it holds no record).
std::optional<RosterPlace> FindRosterInSave(std::span<const std::uint8_t> save);

// The roster records from `start` (at most `count`, as far as whole records lie inside the file)
// and the list that follows them; names are cut but aircraft and medal names are not looked up.
struct RosterRecords {
    std::vector<PilotRecord> Pilots;
    std::vector<RosterListEntry> Following;
};
RosterRecords ReadRosterRecords(std::span<const std::uint8_t> save, std::uint64_t start, int count,
                                RecordEntries entries = RecordEntries::Read);

// The list after the roster: a 4-byte count field (count in its first byte); each entry a first
// byte, a count c1 at +36 and c1 four-byte items from +40, a count c2 at 40 + 4 * c1 and c2
// four-byte items after it, whose first bytes are kept. Entries that run past the end are dropped.
std::vector<RosterListEntry> ReadRosterList(std::span<const std::uint8_t> save, std::uint64_t at);

// FindRosterInSave on app.files.CampaignDat with the player's counts of app.CampaignSummary: sets
// app.roster.RosterStart and RosterCount (0 when no roster is found), then runs ReadRosterDetails.
void FindRosterInSave(AppState& app);
// Fills app.roster from app.roster.RosterStart and RosterCount: per pilot attributes, nationality,
// counts, status, rank and squadron; and the list that follows. app.roster.Save keeps the bytes
// read: the pilots' texts (RosterTexts, RosterLine) and their victory and medal lists
// (NameRosterEntries) are taken from them when a screen shows a pilot. Reads the save
// only.
void ReadRosterDetails(AppState& app);

// A roster pilot's texts: the names cut at the first "*" and followed by one blank, the photo and
// file names cut at the first NUL byte, and the photo's path (empty unless the photo is a plain
// file name).
struct RosterPilotTexts {
    std::string LastName;
    std::string FirstName;
    std::string PhotoName;
    std::string PhotoPath;
    std::string SecondFile;
    std::string ThirdFile;
};
RosterPilotTexts RosterTexts(const RosterValues& roster, const RosterPilot& pilot);
// The roster list's line for a pilot: his first name followed by his last name, as RosterTexts
// gives them.
std::string RosterLine(const RosterValues& roster, const RosterPilot& pilot);
// RosterTexts(...).PhotoPath alone.
std::string RosterPhotoPath(const RosterValues& roster, const RosterPilot& pilot);

// What a screen needs to show one roster pilot: his victories and medals read from
// app.roster.Save and named (the lookups keep the last name for a code they do not know), and his
// photo probed (PhotoPresent; an empty photo file is not left behind).
void NameRosterEntries(AppState& app, RosterPilot& pilot);

// "..\data\pilots.dat": at most 64 records from the start of the file; reading stops at a record that
// would start at or after the end of the file or that runs past it.
std::vector<PilotsDatRecord> ReadPilotsDat(std::span<const std::uint8_t> bytes);
// Where the whole records ReadPilotsDat gives end: the file's length when it read them all, less
// when the file ends inside a record (or more than 64 are there).
std::uint64_t PilotsDatRecordsEnd(const std::vector<PilotsDatRecord>& records);

// A roster pilot's squadron transfers in "..\data\pilots.dat". The record's four lists follow the
// order of a save's pilot record: victories, then medals (as after the victories there), then the
// squadron transfers and the promotions (the squadron field of a save's record, offset 126, comes
// before its rank, offset 130). So the third list holds the transfers, oldest first, each entry in
// the dated layout of the others: the day the pilot joined the squadron (month +0, day +4, 16-bit
// year +8) and the squadron number where a victory has its aircraft code (+12). A posting lasts
// until the date of the next transfer; the last one is the squadron he is with now.
const std::vector<DatedEntry>& SquadronTransfers(const PilotsDatRecord& record);
// Loads "..\data\pilots.dat" into app.pilotsDat (empty when the file is missing).
void ReadPilotsDat(AppState& app);

} // namespace vv
