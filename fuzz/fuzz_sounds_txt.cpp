// "sounds.txt": lines of an 8-character sound name, a muted flag and a caption. Whatever the bytes,
// a name that could lead out of the patch folder is never usable, and what is saved reads back
// the same.
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/Files.h"
#include "patches/SoundFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto lines = vv::files::SplitLines(std::span<const std::uint8_t>(data, size));
    const auto entries = vv::ParseSoundLines(lines);
    if (entries.size() != lines.size()) __builtin_trap();
    std::vector<std::string> saved;
    for (const vv::SoundEntry& e : entries) {
        if (e.Name.size() > 8) __builtin_trap();
        if (e.Usable && !vv::files::IsPlainName(e.Name)) __builtin_trap();
        saved.push_back(vv::SoundLine(e));
    }
    const auto again = vv::ParseSoundLines(saved);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const vv::SoundEntry& a = entries[k];
        const vv::SoundEntry& b = again[k];
        if (a.Usable != b.Usable || a.Name != b.Name || a.Caption != b.Caption) __builtin_trap();
        if (a.Usable && a.Muted != b.Muted) __builtin_trap();
    }
    return 0;
}
