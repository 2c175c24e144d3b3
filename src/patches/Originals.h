#pragma once
// The originals store "skbackup\originals": before the program replaces or deletes a file of the
// simulator (installing a patch, muting a sound, choosing music, placing the map icon or the gun
// sight), it keeps the file as it was, whatever its size, laid out like the simulator's folders
// ("..\data\simpatch\x.dat" is kept as "skbackup\originals\data\simpatch\x.dat"). Restoring the
// backup set never touches it.
//
// When the program takes its own file away again (a patch removed, a sound unmuted, the
// simulator's music chosen), the file comes back from, in this order: the newest other patch in
// use that has it (the patch manager's part), the backup set, the kept original. Only a file that
// existed nowhere before the program touched it is deleted. An original that has been put back
// leaves the store, so the store holds exactly what the program has replaced and not yet given
// back, and a file the player changes meanwhile is kept afresh the next time.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/FileResult.h"

namespace vv::patches {

inline constexpr const char* OriginalsFolder = "skbackup\\originals";

// The store's place for a simulator file ("..\" + path); nullopt for a path that does not lie
// below the simulator folder (the program's own libraries are not the simulator's) or that climbs
// out of it.
std::optional<std::string> OriginalPath(std::string_view simulatorFile);

// The backup set's copy of a simulator file: "..\data\F", "..\data\S\F" and the shell music
// "..\shellsnd\M"; nullopt for every other file (paint is not backed up).
std::optional<std::string> BackupPath(std::string_view simulatorFile);

// Keeps `target` as it is now, before the program replaces or deletes it. Nothing needs keeping
// when there is no file, when the file is the same as one of `ownFiles` (the files the program
// itself puts there: a patch's copy, the silent sound, a music set; they are no originals), when
// the store holds the same bytes already, or when the backup set does. The first file kept is the
// original: a different file found later (one the player put over the program's copy) cannot be
// kept beside it. Fails when the file could not be kept, for that or for a disk error: the caller
// then leaves the target as it is.
files::Result KeepOriginal(std::string_view target, const std::vector<std::string>& ownFiles = {});

// Where `target` comes back from when no patch supplies it: the backup set's copy when it is
// there, else the kept original; nullopt when it existed nowhere. A copy that is the same as one
// of `ownFiles` is passed over (a backup taken while a sound was muted holds the silent file).
std::optional<std::string> OriginalSource(std::string_view target,
                                          const std::vector<std::string>& ownFiles = {});

// Copies `source` (from OriginalSource) over `target`; a kept original that is back in place
// leaves the store. Fails when the copy failed (the target is then as it was).
files::Result PutBack(std::string_view target, const std::string& source);

// Puts `target` back from OriginalSource. When it existed nowhere before, it is deleted if it is
// one of `ownFiles` (the program's own file); anything else there now (an original put back by an
// earlier try, a file the player changed) is left as it is. Fails when the target could not be put
// back or deleted.
files::Result PutBackOrDelete(std::string_view target, const std::vector<std::string>& ownFiles);

// The patches' side of the order: the file at `relative` (a type folder and below, "simpatch\x.dat")
// in the newest patch of `inUse` that has it present, passing over entry `skip`; nullopt when none
// has it. Names that are no plain folder names are passed over.
std::optional<std::string> NewestPatchCopy(const std::vector<std::string>& inUse, std::string_view relative,
                                           int skip = -1);
// The file at `relative` in every patch of `inUse` but entry `skip`, whether it is there or not: a
// target that is the same as one of them was put there by the program.
std::vector<std::string> PatchCopies(const std::vector<std::string>& inUse, std::string_view relative,
                                     int skip = -1);

// True when both files are there and hold the same bytes.
bool SameContent(std::string_view a, std::string_view b);
// True when `file` holds the same bytes as one of `others`.
bool SameAsAny(std::string_view file, const std::vector<std::string>& others);

// Makes a folder and the folders above it that are missing ("..\" is not made). Fails at the first
// folder that could not be made.
files::Result CreateFolders(std::string_view folder);

} // namespace vv::patches
