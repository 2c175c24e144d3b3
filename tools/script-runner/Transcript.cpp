/*
 * Formats text and bytes as transcript lines. SplitCrLf cuts a file's bytes into parts, whose text
 * and ended flag are what CatLine takes, while HexLines goes straight from bytes to finished
 * lines. No state is kept between calls.
 */
#include "Transcript.h"

namespace vv::script {

std::string Escape(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::vector<TextPart> SplitCrLf(std::span<const std::uint8_t> bytes) {
    std::vector<TextPart> parts;
    std::string current;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Only the pair ends a part: a lone CR or LF stays in the text, where Escape makes it
        // visible.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            parts.push_back({std::move(current), true});
            current.clear();
            ++i;
        } else {
            current += static_cast<char>(bytes[i]);
        }
    }
    // Bytes that end in CR LF leave nothing over, so no empty last part is added, and empty input
    // gives no parts.
    if (!current.empty()) parts.push_back({std::move(current), false});
    return parts;
}

std::string CatLine(std::string_view path, std::string_view text, bool ended) {
    std::string line(path);
    line += "| ";
    line += Escape(text);
    if (!ended) line += " (no line end)";
    return line;
}

std::vector<std::string> HexLines(std::string_view path, std::span<const std::uint8_t> bytes,
                                  std::uint64_t offset) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < bytes.size(); start += 16) {
        std::string line(path);
        line += '@';
        // With offset 32 and 20 bytes, the first line is labelled 32 and holds 16 bytes, the
        // second is labelled 48 and holds 4.
        line += std::to_string(offset + start);
        line += ':';
        for (std::size_t i = start; i < bytes.size() && i < start + 16; ++i) {
            line += ' ';
            line += digits[bytes[i] >> 4];
            line += digits[bytes[i] & 0x0F];
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace vv::script
