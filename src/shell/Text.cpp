#include "shell/Text.h"

#include <array>
#include <cstdint>

namespace vv::shell {
namespace {

// 0x80..0x9F of Windows-1252; this is where it differs from Latin-1. The undefined bytes map to the
// control character of the same value.
constexpr std::array<char16_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

char toByte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(static_cast<std::uint8_t>(c));
    for (std::size_t i = 0; i < highControls.size(); ++i)
        if (highControls[i] == c) return static_cast<char>(static_cast<std::uint8_t>(0x80 + i));
    return '?';
}

} // namespace

QString FromCp1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char ch : bytes) {
        const auto b = static_cast<std::uint8_t>(ch);
        text.append(QChar(b >= 0x80 && b < 0xA0 ? highControls[b - 0x80] : char16_t{b}));
    }
    return text;
}

std::string ToCp1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character outside the basic plane is one '?', not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        bytes.push_back(c.isSurrogate() ? '?' : toByte(c.unicode()));
    }
    return bytes;
}

} // namespace vv::shell
