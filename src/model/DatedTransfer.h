#pragma once
// Keeps the simulator's patch folders in step with the campaign's date: the program folder holds
// libraries of files that belong to a date ("date\YYMMDD"), a season ("season\MMDD",
// "season3d\MMDD", with "MMDDHH" seeding an hour folder) or an hour of the day ("time3d\HH"). Every
// folder reached since the last transfer is copied into the patch folder, oldest first, and a
// "delfile.txt" that arrives with a folder removes files an earlier one put there.

#include <cstdint>
#include <string>
#include <vector>

namespace vv {

class AppState;

// The whole transfer: the season pass, the 3D season pass, the 3D hour pass, then the date pass.
// Does nothing when the campaign date has not changed since the last transfer. A missing patch
// folder is made; when a file cannot be copied the others still are, the user is told (once for
// the action) which folder failed, and the date is not recorded as done.
void TransferDateFiles(AppState& app);
void TransferSeasonFiles(AppState& app);
void TransferSeason3DFiles(AppState& app);
// The 3D hour pass alone (also run after the campaign's hour changed).
void TransferTime3DFiles(AppState& app);

namespace transfer {

enum class Rule { Date, Season, Hour };

// The subfolder names of a library that a pass copies, in the order it copies them. Names that are
// not numbers are skipped (they are not meant to be there).
std::vector<std::string> SelectFolders(const std::vector<std::string>& names, Rule rule, std::int32_t lastDate,
                                       std::int32_t campaignDate, int hour);

// The names of a delete list that it may delete: plain file names of the patch folder. A line with
// a separator, "..", a drive or nothing in it deletes nothing.
std::vector<std::string> DeleteListNames(const std::vector<std::string>& lines);

} // namespace transfer
} // namespace vv
