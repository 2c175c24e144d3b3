#pragma once
// The simulator's ini files ("..\sk2sim.ini", "..\campaign.ini"), read by the rules of the Windows
// profile functions the simulator reads them with (GetPrivateProfileStringA / GetPrivateProfileIntA),
// and edited so that every byte the program does not change stays as the player left it.
//
// The rules, as Wine implements those functions:
// - CR and LF in any mix end lines; a UTF-8 byte order mark is not part of the first line.
// - Blanks are space, tab, VT, FF, CR, LF and Ctrl-Z (0x1A); they are trimmed from both ends of a
//   line, a name and a value.
// - A line whose first character is "[" and that holds a "]" starts a section, named by what lies
//   between the "[" and the last "]", trimmed. A "[" line without "]" is a key line like any other.
// - Any other non-blank line is a key: the trimmed text before its first "=" is the name, the
//   trimmed text after it the value; a line without "=" is a key without a value (the functions
//   then give the caller's default). Lines starting with ";" are keys too: the functions have no
//   comments.
// - Lines before the first section belong to the section without a name, never to a named one.
// - Section and key names match without regard to letter case. Only the first section of a name
//   is read (a later block of the same name is not merged into it), and in it only the first line
//   of a key.
// - A value that starts and ends with the same quote (' or ", at least two characters) loses
//   those two quotes.
// - A number is read from at most the first 29 characters of the value as RtlUnicodeStringToInteger
//   reads it (see ProfileNumber); an empty value gives the default.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/FileResult.h"

namespace vv {

bool IsProfileBlank(char c);
std::string_view ProfileTrimmed(std::string_view text);

// A value as GetPrivateProfileIntA turns it into a number: leading blanks (any character up to
// the space) skipped, one sign, a "0x", "0o" or "0b" prefix for hexadecimal, octal or binary, then
// the digits up to the first other character, wrapping in 32 bits ("12x" is 12, "01" is 1,
// "1 ;pedals" is 1, "abc" is 0). The value is taken as the functions' 30-character buffer leaves it.
std::int32_t ProfileNumber(std::string_view value);

// The text of an ini file as lines, each with the line end that followed it, so that the file is
// written back byte for byte wherever it was not changed.
class IniText {
public:
    struct Line {
        std::string text;
        std::string end; // "\r\n", "\n", "\r", or "" for a last line without one
    };

    IniText() = default;
    explicit IniText(std::string_view bytes);

    std::string bytes() const;
    const std::vector<Line>& lines() const { return lines_; }

    // The line the profile functions read for the key, or nullopt when they read none.
    std::optional<std::size_t> keyLine(std::string_view section, std::string_view key) const;
    // What GetPrivateProfileStringA gives: the value trimmed and unquoted; nullopt where it gives
    // the caller's default (no such key, or its line has no "=").
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // What GetPrivateProfileIntA gives with `fallback` as its default.
    std::int32_t number(std::string_view section, std::string_view key, std::int32_t fallback) const;

    // Sets the key's value at the line the functions read, keeping that line's key spelling and
    // everything before its value; a key they do not find yet goes after the last setting of the
    // first section of that name (before the blank lines and ";" comments that end it), spelled
    // `key`; a missing section goes at the end of the file, after an empty line. New lines end as
    // the file's first line does (CR LF in a file without one).
    void set(std::string_view section, std::string_view key, std::string_view value);
    // Takes the key out of the first section of that name, all its lines there, so that the
    // functions give the default; later sections of the same name are not read and stay as they are.
    void remove(std::string_view section, std::string_view key);

private:
    struct Block {
        std::size_t begin; // the line after its "[...]"
        std::size_t end;   // one past its last line
    };
    std::optional<Block> firstBlock(std::string_view section) const;
    std::string newLineEnd() const;

    std::string bom_;
    std::vector<Line> lines_;
};

// Reads an ini file of the program's paths. The file is probed first (a missing one is created
// empty, as the simulator's other text files are) and gives an empty text. nullopt when it holds
// something but could not be read, or holds UTF-16 text (which the program does not edit): it must
// then not be written over.
std::optional<IniText> ReadIniFile(std::string_view programPath);

// Rewrites the file atomically with the text's bytes (files::WriteAtomic).
files::Result WriteIniFile(std::string_view programPath, const IniText& text);

} // namespace vv
