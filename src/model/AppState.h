#pragma once
// The program's application-wide values. One AppState exists per run: main() owns it and every
// window gets it by reference. The data-model routines take it as their one argument and read and
// set the named values here. Groups follow the concern they belong to.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Bytes.h"
#include "model/CampaignHistory.h"
#include "model/MissionFlights.h"
#include "model/UserFeedback.h"

namespace vv {

// The slot value that means "no campaign is open".
inline constexpr int NoCampaign = 150;

// File names of the open slot, set by SetCampaignFileNames. Program paths (see model/Files.h).
struct SlotFiles {
    std::string CampaignDat;
    std::string CampaignMis;
    std::string BackupDat;
    std::string BackupMis;
    std::string PilotFolder; // the program folder's full path + "\pilots\campgnNN"
    std::string JournalFile;
    std::string LastSaveFile = "..\\data\\lastsave.dat";
    std::string SquadronFile;
    std::string LastDateFile = "lastdate.txt";
    std::string NewsFile = "news.txt";
};

// The program's own switches, as kept in "cmprefs.txt". Every switch is 0 before the file is read.
struct Preferences {
    int awardDecorations = 0;
    int awardPromotions = 0;
    int mapIconInvisible = 0;
    int mapIconCross = 0;
    int crosshairsVisible = 0;
    int StepTime = 0;
    std::string MinStep;
    std::string MaxStep;
    int dateChecks = 0;
    int BackupsPerformed = 0;
    std::string HistoryLimit; // as stored; empty when the file has no such line
};

// A dated entry of a pilot's victory or medal list.
struct DatedEntry {
    int Day = 0;
    int Month = 0;
    int Year = 0;
    int Code = 0;
    std::string Name;
    std::uint64_t CodeOffset = 0; // where the code byte lies in its file (the name rules write it)
};

// What a campaign save says (CampaignSummary for the open campaign, BackupSummary for its backup).
struct CampaignValues {
    bool Loaded = false; // the save could be read as far as the player's record
    // The player's whole record lies inside the save, so its counts can be trusted (name rules write
    // into a save only then).
    bool Complete = false;
    std::string RegionText;
    std::string DateText;
    std::int32_t CurrentDayNumber = 0;
    int Day = 0;
    int Month = 0;
    int Year = 0;
    int ShortYear = 0;
    int Hour = 0;
    int Minute = 0;
    std::string LastName;  // cut at the first "*", followed by one blank
    std::string FirstName; // likewise
    std::string SquadronText;
    std::string PhotoFile; // "..\data\shellpat\" + name; empty when the save names no plain file
    bool PhotoPresent = false;
    int Nationality = 0;
    int VictoryCount = 0; // nV as stored (may exceed the entries listed)
    std::vector<DatedEntry> Victories;
    int MedalCount = 0;
    std::vector<DatedEntry> Medals;
    int StatusCode = 0;
    std::string StatusText;
    int RankCode = 0;
    std::string RankText;
    int SquadronNumber = 0;
    int LocationCode = 0;
    std::vector<std::string> VictoryLines; // "dd/mm/yyyy: name" of each victory, as listed
    std::vector<std::string> MedalLines;   // ... and of each medal
};

// A roster pilot as plain numbers. His texts (names, photo and file names) stay in the roster's
// save bytes at Start and are made only where a screen shows them (RosterTexts, RosterLine).
struct RosterPilot {
    std::uint64_t Start = 0;
    int PilotNumber = 0;
    std::array<std::uint32_t, 5> Attributes{};
    int Nationality = 0;
    int VictoryCount = 0;
    std::vector<DatedEntry> Victories;
    int MedalCount = 0;
    std::vector<DatedEntry> Medals;
    int StatusCode = 0;
    int RankCode = 0;
    int Squadron = 0; // the record's squadron number
    bool PhotoPresent = false;
    bool EntriesRead = false; // Victories, Medals and PhotoPresent are filled (NameRosterEntries)
};

// One entry of the list that follows the roster in a save.
struct RosterListEntry {
    int First = 0;
    std::vector<std::uint32_t> Items1;
    std::vector<std::uint8_t> Items2; // first bytes of the second item list
};

struct RosterValues {
    std::uint64_t RosterStart = 0;
    int RosterCount = 0;
    std::vector<RosterPilot> Pilots;
    std::vector<RosterListEntry> Following;
    Bytes Save; // the save's bytes the roster was read from
};

// A record of "..\data\pilots.dat".
struct PilotsDatRecord {
    std::uint64_t Start = 0;
    int PilotNumber = 0;
    std::string LastName;  // cut at the first "*"
    std::string FirstName; // likewise
    std::vector<DatedEntry> Victories;
    // The second to fourth lists of the record, read in the same entry layout (month, day, year,
    // code); the UOP files take the squadron transfers from them.
    std::array<std::vector<DatedEntry>, 3> OtherLists;
};

struct SquadronLocation {
    int Code = 0;
    std::string Region;
    int Month = 0;
    int Day = 0;
    int Year = 0;
};

struct SquadronAircraft {
    int Code = 0;
    int FromMonth = 0, FromDay = 0, FromYear = 0;
    int ToMonth = 0, ToDay = 0, ToYear = 0;
};

struct Squadron {
    bool Present = false; // a record of squadron.dat (or the program) gave it
    std::string Name;
    int TypeCode = 0;
    std::string TypeText;
    int NationCode = 0;
    std::string NationText;
    int SkillCode = 0;
    std::string SkillText;
    std::uint64_t Start = 0;
    std::vector<SquadronLocation> Locations;
    std::vector<SquadronAircraft> Aircraft;
};

struct SquadronValues {
    std::vector<Squadron> Table = std::vector<Squadron>(256); // indexed by squadron number
    int CurrentSquadron = 0;
    std::int32_t NextEventDate = 0;
    int TimeStepActivity = 0; // the air-fighting activity the last time step followed
    std::string BackgroundPicture; // program path of the Campaigns screen's picture
};

// The campaign list of the Campaigns screen in list mode.
struct CampaignListValues {
    std::vector<std::string> Entries; // index = slot
    int Selected = -1;
    std::string Caption; // what the screen says above the list ("Choose a Campaign")
};

struct NameValues {
    std::array<std::string, 256> PilotNames;
    std::string PilotNamesFile;
    std::vector<std::string> NameChangeRules; // the lines of the aircraft name-change file
    // What PilotNames was loaded from, so that an unchanged file is not parsed again for every name.
    std::string loadedPath;
    std::uint64_t loadedSize = 0;
    std::int64_t loadedTime = 0;
};

// What one user action has told so far (model/Notices.h): a message the refreshes of one action
// would repeat is given once.
struct NoticeValues {
    int depth = 0;
    std::vector<std::string> told;
    // One refresh converts the same dates many times (every transfer pass re-reads the backup): while
    // one runs, the coverage warning is shown once.
    bool CoverageWarningOnce = false;
    bool CoverageWarned = false;
};

// A dated transfer that could not copy every file leaves the patch folders behind the campaign's
// date: the next transfer starts again from RetryFrom instead of taking the new date as done.
struct TransferValues {
    bool Incomplete = false;
    std::int32_t RetryFrom = 0;
    std::string FailedFolder; // the first folder of the running transfer that could not be written
};

// The campaign history's state (model/CampaignHistory.h).
struct HistoryValues {
    // The time restore points and deleted campaigns are stamped with, where it must not follow the
    // clock (the script runner's transcripts).
    std::optional<Moment> FixedNow;
    // A restore point holds the open campaign as it was before the running action's first write.
    bool Covered = false;
};

class AppState {
public:
    AppState() = default;
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    UserFeedback& ui() const { return *feedback_; }
    void setFeedback(UserFeedback& feedback) { feedback_ = &feedback; }

    int CurrentSlot = 0;
    SlotFiles files;
    std::int32_t CampaignDate = 0;
    std::int32_t LastTransferDate = 0;
    int ReturningToMenu = 0;
    int DetailSwitch = 0;
    bool squadronFileMissingTold = false; // the missing squadron.dat was reported this run

    Preferences prefs;
    NameValues names;
    CampaignValues CampaignSummary;
    CampaignValues BackupSummary;
    std::string SummaryCaption; // the summary line above a campaign shown in campaign mode
    CampaignListValues campaignList;
    RosterValues roster;
    std::vector<PilotsDatRecord> pilotsDat;
    SquadronValues squadrons;
    FlightTables flights; // of the last mission, read from the open campaign's mission file
    NoticeValues notices;
    TransferValues transfer;
    HistoryValues history;

private:
    SilentFeedback silent_;
    UserFeedback* feedback_ = &silent_;
};

} // namespace vv
