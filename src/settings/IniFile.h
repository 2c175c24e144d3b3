#pragma once
// The simulator's ini files ("..\sk2sim.ini", "..\campaign.ini") as lines of text, edited so that
// everything the program does not own stays as the player and the simulator left it.
//
// A section starts at a line "[Name]"; the lines before the first header belong to no section.
// Section and key names compare without regard to ASCII letter case. A key line is one that starts
// with the key's name directly followed by "=". Sections only say where a new key goes: a key the
// file already holds is found in whatever section it stands.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vv {

// Reads an ini file of the program's paths into lines; CR LF, LF and CR all end a line, so a file
// saved by any editor reads the same. The file is probed first (a missing one is created empty, as
// the simulator's other text files are) and gives no lines. nullopt when the file holds something
// but could not be read: it must then not be written over from nothing.
std::optional<std::vector<std::string>> ReadIniFile(std::string_view programPath);

// The section name of a header line ("[Flyer]" gives "Flyer"), or nullopt for any other line.
std::optional<std::string> IniSectionName(std::string_view line);

// The value of a key line ("groundGunnerBase=800" for key "groundgunnerbase" gives "800"), or nullopt
// when the line is not that key's.
std::optional<std::string> IniKeyValue(std::string_view line, std::string_view key);

// The value of the last line of `key` anywhere in the file (in any section or before the first), as
// a reader that takes every line in turn ends up with; nullopt when no line is the key's.
std::optional<std::string> LastIniValue(const std::vector<std::string>& lines, std::string_view key);

// One key a screen owns in a section: written as `key` + "=" + *value, or removed when value is
// nullopt. `key` is spelled as it is to be written.
struct IniSetting {
    std::string key;
    std::optional<std::string> value;
};

// What a section of the file should hold of the owned keys.
struct IniSection {
    std::string name;
    std::vector<IniSetting> settings;
};

// The file's lines with the owned keys set. An owned key's line is recognised wherever it stands, as
// the file is read:
// - every other line (other keys, other sections, comments, blank lines) is kept in its place;
// - an owned key is rewritten at its first line; its later lines are dropped; a key whose value is
//   nullopt loses all its lines;
// - a key the file does not hold yet goes after the last non-blank line of its section (the first
//   block of that name), in the order given;
// - a missing section is added at the end of the file after an empty line, holding its new keys.
// So an empty file becomes exactly: "", "[A]", A's keys, "", "[B]", B's keys...
std::vector<std::string> UpdateIniLines(const std::vector<std::string>& lines,
                                        const std::vector<IniSection>& owned);

} // namespace vv
