/*
 * Synthesises the demo's music as small WAV files, so no recordings are needed. SampleMusicFiles
 * goes through the sets of folders, finds each file's tune by its name, lets tune() turn scale
 * steps into frequencies on the set's root, and has ToneWave render these and put the WAV header
 * in front.
 */
#include "SampleSounds.h"

#include <array>
#include <cmath>

#include "SampleSim.h"

namespace vv::samplesim {
namespace {

// Used both to compute the waves and in the header; the two must agree or the pitch shifts.
constexpr std::uint32_t rate = 11025;

// WAV numbers are stored low byte first: 11025, or 0x2B11, becomes 11 2B.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Writes four characters without a terminator, so the text must have at least four; "fmt " needs
// its blank.
void tag(std::vector<std::uint8_t>& out, const char* four) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(four[i]));
}

// A nation's scale, and the tune of each of the six files on it (scale steps).
struct MusicSet {
    const char* Folder; // relative to the simulator folder
    double Root;        // Hz
    int NoteMs;         // each set its own pace, so that the files' lengths tell the sets apart
    std::vector<const char*> Files;
};

const std::array<const char*, 6> musicNames = {"menu1.wav",  "menu2.wav",  "menu3.wav",
                                               "brief1.wav", "brief2.wav", "debrief.wav"};

std::vector<double> tune(double root, std::size_t file) {
    // Semitones above the root. A step indexes this table unchecked, so it must stay within 0 to
    // 7.
    static const std::array<double, 8> major = {0, 2, 4, 5, 7, 9, 11, 12};
    static const std::array<std::array<int, 6>, 6> steps = {{
        {0, 2, 4, 7, 4, 0},
        {4, 5, 4, 2, 1, 0},
        {0, 4, 7, 4, 0, 0},
        {7, 6, 5, 4, 3, 2},
        {2, 4, 2, 0, 2, 4},
        {0, 7, 5, 4, 2, 0},
    }};
    std::vector<double> tones;
    // Each semitone multiplies the frequency by the twelfth root of two: step 4 is 7 semitones,
    // which takes 261.63 Hz to about 392 Hz.
    for (int s : steps[file % steps.size()])
        tones.push_back(root * std::pow(2.0, major[static_cast<std::size_t>(s)] / 12.0));
    return tones;
}

} // namespace

std::vector<std::uint8_t> ToneWave(const std::vector<double>& tones, int noteMs) {
    // Rounded down to whole samples: 240 ms gives 2646, 260 ms gives 2866.
    const std::uint32_t perNote = rate * static_cast<std::uint32_t>(noteMs) / 1000;
    std::vector<std::uint8_t> samples;
    samples.reserve(tones.size() * perNote);
    for (double hz : tones) {
        for (std::uint32_t i = 0; i < perNote; ++i) {
            // A short fade at both ends of a note keeps it from clicking.
            const double edge = std::min(1.0, std::min(i, perNote - i) / 200.0);
            const double v = std::sin(2.0 * 3.14159265358979 * hz * i / rate) * 0.45 * edge;
            // Eight-bit WAV samples are unsigned with silence at 128; the 0.45 keeps them between
            // 71 and 185.
            samples.push_back(static_cast<std::uint8_t>(std::lround(128.0 + 127.0 * v)));
        }
    }
    std::vector<std::uint8_t> out;
    tag(out, "RIFF");
    // Counts all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
    // data chunk's head, then the samples.
    put32(out, 36 + static_cast<std::uint32_t>(samples.size()));
    tag(out, "WAVE");
    tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, rate);
    put32(out, rate); // bytes per second
    put16(out, 1);    // bytes per sample
    put16(out, 8);    // bits
    tag(out, "data");
    put32(out, static_cast<std::uint32_t>(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

std::vector<SampleFile> SampleMusicFiles() {
    const std::string program = std::string(ProgramFolderName) + "/";
    const std::vector<MusicSet> sets = {
        {"shellsnd", 261.63, 240, {musicNames.begin(), musicNames.end()}},
        {"German", 293.66, 200, {musicNames.begin(), musicNames.end()}},
        {"British", 329.63, 260, {musicNames.begin(), musicNames.end()}},
        {"French", 349.23, 220, {"menu1.wav", "menu2.wav", "brief1.wav"}},
    };
    std::vector<SampleFile> out;
    for (std::size_t s = 0; s < sets.size(); ++s) {
        const MusicSet& set = sets[s];
        // Only the first set belongs to the simulator itself, so it must stay first.
        const std::string folder = (s == 0 ? std::string() : program) + set.Folder + "/";
        for (const char* name : set.Files) {
            // Looked up by text, not by position in the set: the French brief1.wav is third there
            // but gets index 3, the same tune as in the full sets.
            std::size_t index = 0;
            while (index < musicNames.size() && std::string_view(musicNames[index]) != name) ++index;
            out.push_back({folder + name, ToneWave(tune(set.Root, index), set.NoteMs)});
        }
    }
    return out;
}

} // namespace vv::samplesim
