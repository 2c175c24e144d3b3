#pragma once
// The backup set "skbackup": one level of the simulator's data folder (files below 600000 bytes,
// so the large volume files stay out) and its six shell music files. It is the last source of
// replacements when a patch is removed, and can be copied back over the data files that exist.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "patches/PatchWork.h"

namespace vv {

class AppState;

namespace patches {

inline constexpr const char* BackupDataFolder = "skbackup\\data";
inline constexpr const char* BackupMusicFolder = "skbackup\\shellsnd";
// Only data files smaller than this are backed up.
inline constexpr std::uint64_t BackupSizeLimit = 600000;

// Backup SK Files: after the questions, copies the data files and the music into the set, sets
// BackupsPerformed and stores the preferences. What was copied when the backup was made (Restore
// is then available); nullopt when the player declined.
std::optional<CopyTotals> Backup(AppState& app);

// What the screen's status says after a backup: "Backed up 214 files (38 MB)."
std::string BackupDoneText(const CopyTotals& copied);

// Restore SK Files: warns when patches are still in use, asks, and copies every backed-up file
// back over the data file of the same name that exists now.
void Restore(AppState& app, const std::vector<std::string>& inUse);

} // namespace patches
} // namespace vv
