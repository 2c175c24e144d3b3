#pragma once
// The simulator's shell music: six wave files in "..\shellsnd" that the player can replace by a set
// kept in a folder of the program folder (one for each nation), or put back from the backup set.

#include <array>
#include <string>
#include <vector>

#include "model/UserFeedback.h"

namespace vv {

inline constexpr const char* ShellMusicFolder = "..\\shellsnd";

// The six files, always handled by these names and in this order.
const std::array<const char*, 6>& ShellMusicFiles();

struct MusicSource {
    int Option = 0;                 // the option button (Option1..Option5) that selects it
    const char* Caption = "";       // "German"
    const char* Folder = "";        // under the program folder
    const char* CopiedMessage = ""; // shown after the copy
};

// Option1 "Skyreach" (the backup set) first, then Option2..Option5.
const std::array<MusicSource, 5>& MusicSources();
// The source of an option number, or nullptr.
const MusicSource* MusicSourceOf(int option);

// A source can be chosen when its folder holds a file whose name ends in "wav" (in any case); the
// simulator's own music also when the originals store holds some.
bool MusicSourceAvailable(const MusicSource& source);

struct MusicCopyResult {
    int Copied = 0;
    std::vector<std::string> Missing; // not in the source folder: skipped
    std::vector<std::string> Failed;  // in the source folder, but the copy did not succeed
};

// Resets the read-only attributes of the simulator's six music files, letting window events run
// before each.
void ResetShellMusicAttributes(UserFeedback& ui);

// Resets the targets' attributes, then copies the source's music files over the simulator's,
// letting window events run before each file. A file the source lacks is skipped. The simulator's
// music is kept in the originals store before a nation's first covers it; the "Skyreach" source
// puts back the backup set's file, else that original.
MusicCopyResult CopyMusic(UserFeedback& ui, const MusicSource& source);

// What the user is told after a copy: the source's message, with the files that could not be
// copied named; when nothing was copied at all, that.
std::string MusicCopyMessage(const MusicSource& source, const MusicCopyResult& result);

} // namespace vv
