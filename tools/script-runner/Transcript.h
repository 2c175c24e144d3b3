#pragma once
// The transcript's line formats that do not depend on windows: value escaping and the file
// commands (cat, hex). Values are UTF-8 here; converting the program's code page is the caller's.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vv::script {

// A value on one transcript line: a line break is written \n and a carriage return \r; nothing
// else is touched (trailing blanks stay).
std::string Escape(std::string_view value);

// The parts of a text file for `cat`: every part that ends in CR LF (without it), then the rest
// when the file does not end in CR LF.
struct TextPart {
    std::string text;
    bool ended = true;
};
std::vector<TextPart> SplitCrLf(std::span<const std::uint8_t> bytes);

// "PATH| TEXT", or "PATH| TEXT (no line end)" for a last part without CR LF.
std::string CatLine(std::string_view path, std::string_view text, bool ended);

// "PATH@OFFSET: XX XX ..." with up to 16 bytes a line; `offset` is where `bytes` start in the file.
std::vector<std::string> HexLines(std::string_view path, std::span<const std::uint8_t> bytes,
                                  std::uint64_t offset);

} // namespace vv::script
