// "sounds.txt": lines of an 8-character sound name, a muted flag and a caption. Whatever the bytes,
// a name that could lead out of the patch folder is never usable, and what is saved reads back
// the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/Files.h"
#include "patches/SoundFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vv::SoundList list =
        vv::ParseSoundsFile(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const vv::SoundEntry& e : list.Entries) {
        if (e.Name.size() > 8) __builtin_trap();
        if (e.Usable && !vv::files::IsPlainName(e.Name)) __builtin_trap();
    }
    const vv::SoundList again = vv::ParseSoundsFile(vv::SoundsFileText(list));
    if (again.Entries.size() != list.Entries.size() || again.Unread != list.Unread) __builtin_trap();
    for (std::size_t k = 0; k < list.Entries.size(); ++k) {
        const vv::SoundEntry& a = list.Entries[k];
        const vv::SoundEntry& b = again.Entries[k];
        if (a.Usable != b.Usable || a.Name != b.Name || a.Caption != b.Caption) __builtin_trap();
        if (a.Usable && a.Muted != b.Muted) __builtin_trap();
    }
    return 0;
}
