#pragma once
// The simulator's flight sounds that the player can mute. A sound is muted by a silent wave file
// under its name in "..\data\simpatch", which the simulator takes in place of its own; taking it
// away again puts back what it covered. "sounds.txt" in the program folder lists the sounds, one
// line each: the 8-character file name (without ".wav"), "x" when muted or "-" when audible, the
// description.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/FileResult.h"

namespace vv {

// The screen has this many boxes; line k of "sounds.txt" belongs to box k.
inline constexpr std::size_t SoundBoxCount = 60;
inline constexpr const char* SoundsFile = "sounds.txt";
inline constexpr const char* BlankSoundFile = "blank.wav";
inline constexpr const char* SoundPatchFolder = "..\\data\\simpatch";

struct SoundEntry {
    std::string Name;    // the first 8 characters of the line
    bool Muted = false;  // the 9th character is "x"
    std::string Caption; // from the 10th character on
    // A line that cannot stand for a file of the patch folder (shorter than a name, or a name that is
    // not a plain file name) is kept as it was read and never touches a file.
    bool Usable = true;
    std::string Line; // the line as read
};

// One entry per line, in file order.
std::vector<SoundEntry> ParseSoundLines(const std::vector<std::string>& lines);

struct SoundList {
    std::vector<SoundEntry> Entries;
    // What follows the last carriage return: no line to the program's line reading (a last line
    // without its line end, or a whole file of LF line ends). It is written back as it was, so that
    // saving never loses what could not be read.
    std::string Unread;
    // False when the file is there but could not be read: it is then never written over.
    bool Loaded = true;
};

// "sounds.txt" read with the program's line reading (a missing file is created empty: no sounds).
SoundList ReadSoundsFile();
SoundList ParseSoundsFile(std::string_view bytes);

// The line an entry is saved as: name, flag and caption; an unusable entry's line as it was read.
std::string SoundLine(const SoundEntry& entry);
// Rewrites "sounds.txt" (atomically) with one line per entry (lines past the 60 boxes as they were
// read), then the unread rest. Fails, with what the player is told, when it could not be written;
// a list that was not loaded is not written (the caller does not ask for it).
files::Result SaveSoundsFile(const SoundList& sounds);
std::string SoundsFileText(const SoundList& sounds);

// "..\data\simpatch\" + name + ".wav".
std::string MutedSoundPath(std::string_view name);
// The sound's file name as the player is told it: "NAME.wav".
std::string SoundFileName(const SoundEntry& entry);
// " " + what the player is told about the link on the way to `programPath` (the path itself
// included), or nothing when there is none.
std::string LinkNote(std::string_view programPath);

// Copies "blank.wav" over the sound's file in the patch folder, after keeping the file it covers in
// the originals store. Fails, with what the player is told, when nothing was copied (blank.wav
// missing, the patch folder missing or not writable, the covered file not kept, or an unusable
// entry).
files::Result MuteSound(const SoundEntry& entry);
// Puts back what the silent file covered: the sound of the newest patch in use that has it, else
// the backup set's, else the kept original; the silent file is deleted when the sound existed
// nowhere before. Fails, with what the player is told, when the silent file is still in its place
// afterwards (or the entry is unusable).
files::Result UnmuteSound(const SoundEntry& entry);

} // namespace vv
