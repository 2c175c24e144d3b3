#pragma once
// The sample simulator's sounds: the simulator's own shell music in "..\shellsnd" and the program
// folder's alternative music sets by nation. Each file is a short tune of plain tones (8-bit mono
// PCM), different for every file, so that a copied set can be told apart by its bytes and by ear.
//
//   ..\shellsnd         the six music files, menu1, menu2, menu3, brief1, brief2 and debrief.wav
//   vovevir\German      the six files of a German set
//   vovevir\British     the six files of a British set
//   vovevir\French      a French set that only has menu1, menu2 and brief1.wav
//   (no American set, and no backup of the simulator's music: those two stay greyed out)

#include <cstdint>
#include <string>
#include <vector>

namespace vv::samplesim {

struct SampleFile {
    std::string Path; // relative to the simulator folder, "/"-separated
    std::vector<std::uint8_t> Bytes;
};

// The demo set's music files.
std::vector<SampleFile> SampleMusicFiles();

// A wave file of the tones (Hz, each `noteMs` long), 8-bit mono at 11025 Hz.
std::vector<std::uint8_t> ToneWave(const std::vector<double>& tones, int noteMs);

} // namespace vv::samplesim
