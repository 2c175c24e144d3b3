#pragma once
// What the file browser of the Patches and Files screen shows about a file: the kind of view a
// name asks for, the description of an aircraft bitmap, of a sound, and the lines of the record
// tables ("filelist.dat", "except.dat", "planesq.dat", "snames.dat", "pnames.dat").

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vv {
namespace patches {

// A pair of the owner table that names the owners of aircraft bitmaps: the code in upper-case
// hexadecimal digits (two from "snames.dat", four from "pnames.dat") and the name.
struct OwnerEntry {
    std::string Code;
    std::string Name;
};
using OwnerTable = std::vector<OwnerEntry>;

enum class ViewKind { None, Picture, Text, Wave };

// By the last three characters of the name, without regard to letter case.
ViewKind ViewKindOf(const std::string& name);

// "Aircraft Part Owner" for an aircraft bitmap name ("03" + type + scheme + part + owner + ".bmp");
// empty for a name that is not one.
std::string BitmapDescription(const std::string& name, const OwnerTable& owners);

// The information line for a wave file: full path + ": " + its description from the lines of
// "sounds.txt" (the last line whose first 8 characters are the name's); empty when none is.
std::string SoundDescription(const std::vector<std::string>& soundLines, const std::string& fullPath,
                             const std::string& name);

enum class TableKind { None, FileList, Except, PlaneSquadrons, SquadronNames, PilotNames };
TableKind TableKindOf(const std::string& name);

// The owner table a names file holds: 256 records of 41 bytes from offset 100, as many as the file
// really holds.
OwnerTable ReadOwnerTable(std::span<const std::uint8_t> bytes, bool fourDigitCodes);

// The lines the viewer lists for a record table (unsorted; the list sorts them). A table that
// claims more records than it holds gives the records it holds.
std::vector<std::string> TableLines(TableKind kind, std::span<const std::uint8_t> bytes,
                                    const OwnerTable& owners);

// A byte as two upper-case hexadecimal digits.
std::string HexByte(std::uint8_t value);

} // namespace patches
} // namespace vv
