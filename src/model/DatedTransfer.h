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
// Does nothing when the campaign date has not changed since the last transfer.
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

// The names a delete list holds that stay inside the patch folder; an absolute name or one that
// climbs out of the folder is dropped.
std::vector<std::string> DeleteListNames(const std::vector<std::string>& lines);

} // namespace transfer
} // namespace vv
