/*
 * Synthesises three short sounds and writes each as an 8-bit mono wave file. WriteTypingSounds
 * gets lists of samples, nominally -1 to 1, from click, and for the bell adds two decaying tones
 * on top. writeWave then clamps the samples, turns them into bytes behind a hand-built header and
 * saves them. Fixed seeds make the noise the same on each run.
 */
#include "TypingSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace makemaps {
namespace {

// Samples per second. A tone must stay below half of this, about 5512 Hz; the bell's 5300 just
// fits.
constexpr int rate = 11025;

void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

bool writeWave(const std::string& path, const std::vector<double>& samples) {
    std::vector<std::uint8_t> b;
    const auto n = static_cast<std::uint32_t>(samples.size());
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk, 8 for
    // the data header, then the samples.
    put32(b, 36 + n);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, 1); // mono
    put32(b, rate);
    put32(b, rate);
    put16(b, 1);
    put16(b, 8);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, n);
    // Eight-bit wave samples are unsigned with silence at 128, so the bytes run from 18 to 238.
    for (double s : samples)
        b.push_back(static_cast<std::uint8_t>(std::lround(128 + 110 * std::clamp(s, -1.0, 1.0))));
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(out);
}

// A key striking the platen: a burst of noise that dies away within a few milliseconds.
std::vector<double> click(double seconds, double decay, double tone, std::uint32_t seed) {
    std::vector<double> s(static_cast<std::size_t>(seconds * rate));
    std::uint32_t state = seed;
    for (std::size_t i = 0; i < s.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23, less 1, give noise from -1 to just under 1.
        const double noise = static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1;
        const double t = static_cast<double>(i) / rate;
        s[i] = std::exp(-t * decay) * (0.7 * noise + 0.3 * std::sin(2 * 3.14159265 * tone * t));
    }
    return s;
}

} // namespace

bool WriteTypingSounds(const std::string& folder) {
    std::vector<double> bell = click(0.03, 180, 900, 7);
    // Pads the 0.03 s strike with silence to 0.45 s; the ring is added from 0.04 s on.
    bell.resize(static_cast<std::size_t>(0.45 * rate), 0);
    for (std::size_t i = static_cast<std::size_t>(0.04 * rate); i < bell.size(); ++i) {
        const double t = static_cast<double>(i) / rate - 0.04;
        bell[i] += 0.6 * std::exp(-t * 7) *
                   (std::sin(2 * 3.14159265 * 2100 * t) + 0.4 * std::sin(2 * 3.14159265 * 5300 * t));
    }
    return writeWave(folder + "/type2.wav", click(0.06, 120, 1400, 3)) &&
           writeWave(folder + "/space.wav", click(0.09, 70, 500, 5)) &&
           writeWave(folder + "/ring1.wav", bell);
}

} // namespace makemaps
