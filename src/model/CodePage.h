#pragma once
// The simulator's code page, Windows-1252: where it differs from Latin-1 (0x80..0x9F). The core's
// texts are bytes of this code page; the windows and the file names of the system are Unicode.

#include <array>
#include <cstdint>
#include <optional>

namespace vv::codepage {

// 0x80..0x9F. The five bytes the code page leaves undefined map to the control character of the
// same value, so that a round trip is exact.
inline constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

// The byte of a character, or nullopt when the code page has none.
inline std::optional<std::uint8_t> ByteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<std::uint8_t>(c);
    for (std::size_t i = 0; i < High.size(); ++i)
        if (High[i] == c) return static_cast<std::uint8_t>(0x80 + i);
    return std::nullopt;
}

// The character of a byte.
inline char16_t CharOf(std::uint8_t b) {
    return b >= 0x80 && b < 0xA0 ? High[b - 0x80] : char16_t{b};
}

} // namespace vv::codepage
