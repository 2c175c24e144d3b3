#pragma once
// The history of a campaign: before the program changes or deletes a file of a campaign (its save,
// mission, their backups and the journal), it keeps those files as they were in a restore point in
// the pilot folder's "history" folder. A deleted campaign is kept whole in the program folder's
// "deleted" folder. Both are written into a temporary folder and renamed into place only when
// complete, so a crash leaves no half point and no half deleted campaign: the user always finds
// either the old state of a campaign or the whole point that can bring it back.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Bytes.h"
#include "model/FileResult.h"

namespace vv {

class AppState;
struct Preferences;

inline constexpr const char* HistoryFolderName = "history";
inline constexpr const char* DeletedFolder = "deleted";
inline constexpr int DefaultHistoryLimit = 50;
inline constexpr int DeletedCampaignsKept = 20;

// A local date and time as the history names and shows it.
struct Moment {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};
// The clock: app.history.FixedNow where set (the script runner fixes it, so that its transcripts
// do not depend on the day they run), else the system's local time.
Moment Now(const AppState& app);
// "DD/MM/YYYY HH:MM".
std::string MomentText(const Moment& m);

// The files of a campaign a restore point holds, by the name they have inside the point.
enum class CampaignFile { Dat, Mis, BackupDat, BackupMis, Journal };
inline constexpr std::array<CampaignFile, 5> AllCampaignFiles = {CampaignFile::Dat, CampaignFile::Mis,
                                                                 CampaignFile::BackupDat, CampaignFile::BackupMis,
                                                                 CampaignFile::Journal};
// "campaign.dat", "campaign.mis", "backup.dat", "backup.mis", "journal.txt": a point keeps the
// same names whatever slot its campaign moves to.
std::string_view KeptName(CampaignFile file);
// The program path of the file for a slot ("..\campaign\campgn03.dat", "pilots\campgn03\journal.txt").
std::string CampaignFilePath(int slot, CampaignFile file);
// The largest file of each kind a point takes or gives back.
std::uint64_t KeptSizeLimit(CampaignFile file);

// "pilots\campgnNN\history".
std::string HistoryFolder(int slot);

// HistoryLimit in cmprefs.txt: a whole number from 0 up (0 keeps no points); anything else, or no
// key, gives DefaultHistoryLimit.
int HistoryLimit(const Preferences& prefs);

// One restore point as the History window lists it.
struct RestorePoint {
    std::string Name;        // its folder in history\ ("20170105-104500-001")
    std::string Description; // the action it was made before
    std::optional<Moment> When;
    std::string Problem;     // why it cannot be used; empty when it can
    std::string Line() const; // "DD/MM/YYYY HH:MM  description", or "... (cannot be used: REASON)"
};

// The points of a slot, newest first. Damaged ones are listed with their problem.
std::vector<RestorePoint> ListRestorePoints(int slot);

// Keeps the present files of `slot` as a new restore point, then prunes the oldest beyond `limit`.
// A limit of 0 keeps none and makes none.
files::Result MakeRestorePoint(int slot, const std::string& description, const Moment& when, int limit);

// What every change to the open campaign's files calls before its first write: a point of
// app.CurrentSlot with the prefs' limit. Fails, after telling the user its message, when no point
// could be made: the caller then changes nothing (and tells nothing more). Inside one action
// (ActionScope) later calls of KeepRestorePointOnce are covered by the point already made.
files::Result KeepRestorePoint(AppState& app, const std::string& description);
// For the writes a refresh makes on its own (aircraft name rules, the squadron name): a point only
// when the running action has none yet.
files::Result KeepRestorePointOnce(AppState& app, const std::string& description);

// The files of a point, checked against what its description says (length and checksum). nullopt
// with `problem` set when the point cannot be used.
struct PointFiles {
    std::array<std::optional<Bytes>, 5> files; // by CampaignFile; empty where the file did not exist
};
std::optional<PointFiles> ReadPointFiles(int slot, const std::string& name, std::string& problem);

// Puts the files of point `name` back as the campaign of `slot`, after keeping the present state as
// a point of its own (so that the Restore can be undone). Files the point did not have are removed.
files::Result RestoreCampaign(AppState& app, int slot, const std::string& name);

// The description of Next Event before it runs: "Next Event: 12 days, Pour le Mérite".
std::string NextEventDescription(std::int32_t days, const std::vector<int>& medals);

// Deleted campaigns, in the program folder's "deleted" folder.
struct DeletedCampaign {
    std::string Name; // its folder in deleted\.
    std::optional<Moment> When;
    std::string Summary; // the campaign's line in the list when it was deleted
    std::string Problem;
    std::string Line() const; // "DD/MM/YYYY HH:MM  " + summary, or "... (cannot be used: REASON)"
};
// Newest first.
std::vector<DeletedCampaign> ListDeletedCampaigns();
// Keeps the campaign of `slot` (its four files and its pilot folder with its history) before it is
// deleted, then lets only the newest DeletedCampaignsKept stay.
files::Result KeepDeletedCampaign(int slot, const std::string& summary, const Moment& when);
// Puts a deleted campaign back into `slot` (the first free one) with its pilot folder, and removes
// it from the deleted campaigns.
files::Result UndeleteCampaign(const std::string& name, int slot);
// Removes a deleted campaign for good.
files::Result DeleteForGood(const std::string& name);

// The history folder moves with its campaign: Duplicate copies it, a Delete that closes the gap
// moves it down a slot. Whatever history the target slot had is removed first (it belonged to no
// campaign any more).
files::Result CopyHistory(int fromSlot, int toSlot);
files::Result MoveHistory(int fromSlot, int toSlot);

} // namespace vv
