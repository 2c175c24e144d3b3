/*
 * Turns file names and raw table bytes into the text a viewer shows, without opening a file
 * itself: callers pass in the bytes, the sound lines and the owner table. Names are sorted into
 * view and table kinds by their ending or as a whole. ReadOwnerTable builds the code and name
 * pairs that BitmapDescription and TableLines then search. Bytes are read through ByteView, and a
 * table that ends early gives a shorter result, not an error.
 */
#include "patches/FileViewer.h"

#include <array>

#include "model/Files.h"
#include "model/Tables.h"
#include "patches/SoundFiles.h"

namespace vv::patches {
namespace {

using files::EqualsNoCase;

constexpr std::uint64_t RecordsStart = 100;
constexpr std::uint64_t CountOffset = 20;
constexpr std::uint64_t NameRecordSize = 41;
constexpr int NameRecords = 256;
// planesq.dat names its squadrons among the first 190 owners (the squadron numbers).
constexpr std::size_t SquadronOwners = 190;

// A name shorter than `count` gives an empty string, which matches no extension; without the test
// the subtraction would wrap around.
std::string tail(const std::string& name, std::size_t count) {
    return name.size() >= count ? files::LowerAscii(name.substr(name.size() - count)) : std::string();
}

// Looks an aircraft type (and a part) up by hexadecimal codes, which the table knows in lower case
// only. Unknown codes give empty names rather than the last lookup's.
std::pair<std::string, std::string> aircraftAndPart(const std::string& type, const std::string& part) {
    std::pair<std::string, std::string> names;
    if (const auto code = AircraftCodeFromHex(files::LowerAscii(type)))
        names.first = std::string(BuiltinAircraft(*code)->Name);
    if (const auto name = AircraftPartName(files::LowerAscii(part))) names.second = std::string(*name);
    return names;
}

// The first match wins, and only the first `among` entries are searched. The pointer leads into
// `owners`, so it holds only while that table is unchanged.
const OwnerEntry* findOwner(const OwnerTable& owners, const std::string& code, std::size_t among) {
    for (std::size_t i = 0; i < owners.size() && i < among; ++i)
        if (EqualsNoCase(owners[i].Code, code)) return &owners[i];
    return nullptr;
}

// The bytes of one record in the order given (1-based positions), as hexadecimal digits.
std::string hexOf(ByteView view, std::uint64_t start, std::initializer_list<int> positions) {
    // Each byte is dereferenced unchecked, so the caller must first make sure the whole record is
    // there. Positions {4, 3, 2, 1} turn the bytes 78 56 34 12 into "12345678".
    std::string out;
    for (int p : positions) out += HexByte(*view.u8(start + static_cast<std::uint64_t>(p - 1)));
    return out;
}

} // namespace

ViewKind ViewKindOf(const std::string& name) {
    const std::string ext = tail(name, 3);
    for (const char* picture : {"bmp", "ico", "dml", "dts", "aph"})
        if (ext == picture) return ViewKind::Picture;
    for (const char* text : {"txt", "ini", "inf"})
        if (ext == text) return ViewKind::Text;
    if (ext == "wav") return ViewKind::Wave;
    return ViewKind::None;
}

std::string BitmapDescription(const std::string& name, const OwnerTable& owners) {
    // Eight characters of codes, then the extension.
    if (name.size() < 12 || name.compare(0, 2, "03") != 0 || ViewKindOf(name) != ViewKind::Picture) return {};
    // In "0312105A.bmp" the type is "12", the scheme '1', the part "0" and the owner "5A". The
    // length test above keeps all these positions inside the name.
    const auto [aircraft, part] = aircraftAndPart(name.substr(2, 2), name.substr(5, 1));
    const std::string code = name.substr(6, 2);
    std::string owner;
    static const std::array<const char*, 5> defaults = {"Default German", "Default French", "Default British",
                                                        "Default American", "Default General"};
    // Scheme '1' with a last digit of 0 to 4 names a default and passes over the table:
    // "03121002.bmp" gives "Default British". Other codes are looked up, and an unknown one is
    // shown as it stands.
    if (name[4] == '1' && name[7] >= '0' && name[7] <= '4') {
        owner = defaults[static_cast<std::size_t>(name[7] - '0')];
    } else if (const OwnerEntry* entry = findOwner(owners, code, owners.size())) {
        owner = entry->Name;
    } else {
        owner = code;
    }
    return aircraft + " " + part + " " + owner;
}

std::string SoundDescription(const std::vector<std::string>& soundLines, const std::string& fullPath,
                             const std::string& name) {
    const std::string key = name.substr(0, 8);
    const std::vector<SoundEntry> entries = ParseSoundLines(soundLines);
    const SoundEntry* described = nullptr;
    // There is no break on purpose: a later line for the same sound overrides an earlier one.
    for (const SoundEntry& entry : entries)
        if (EqualsNoCase(entry.Name, key)) described = &entry;
    return described ? fullPath + ": " + described->Caption : std::string();
}

TableKind TableKindOf(const std::string& name) {
    const std::string lower = files::LowerAscii(name);
    if (lower == "filelist.dat") return TableKind::FileList;
    if (lower == "except.dat") return TableKind::Except;
    if (lower == "planesq.dat") return TableKind::PlaneSquadrons;
    if (lower == "snames.dat") return TableKind::SquadronNames;
    if (lower == "pnames.dat") return TableKind::PilotNames;
    return TableKind::None;
}

std::string HexByte(std::uint8_t value) {
    static const char digits[] = "0123456789ABCDEF";
    return {digits[value >> 4], digits[value & 15]};
}

// Stops at the first record whose name field runs past the end. The code bytes lie before the
// name, so they can be read unchecked once the name was found. Four-digit codes are stored low
// byte first: 34 12 becomes "1234".
OwnerTable ReadOwnerTable(std::span<const std::uint8_t> bytes, bool fourDigitCodes) {
    const ByteView view(bytes);
    OwnerTable table;
    for (int i = 0; i < NameRecords; ++i) {
        const std::uint64_t start = RecordsStart + static_cast<std::uint64_t>(i) * NameRecordSize;
        const auto name = view.text(start + 4, 36);
        if (!name) break; // the file ends here
        OwnerEntry entry;
        entry.Code = fourDigitCodes ? HexByte(*view.u8(start + 1)) + HexByte(*view.u8(start))
                                    : HexByte(*view.u8(start));
        // The length is given explicitly, since a plain "\0" literal would convert to an empty
        // view.
        entry.Name = CutAt(*name, std::string_view("\0", 1));
        table.push_back(std::move(entry));
    }
    return table;
}

std::vector<std::string> TableLines(TableKind kind, std::span<const std::uint8_t> bytes,
                                    const OwnerTable& owners) {
    const ByteView view(bytes);
    std::vector<std::string> lines;
    if (kind == TableKind::SquadronNames || kind == TableKind::PilotNames) {
        for (const OwnerEntry& entry : ReadOwnerTable(bytes, kind == TableKind::PilotNames))
            lines.push_back(entry.Code + " " + entry.Name);
        return lines;
    }
    // Stays 0 for a kind without records, which ends the function below with no lines.
    std::uint64_t size = 0;
    if (kind == TableKind::FileList) size = 4;
    if (kind == TableKind::Except) size = 8;
    if (kind == TableKind::PlaneSquadrons) size = 5;
    const auto count = view.u16(CountOffset);
    if (size == 0 || !count) return lines;
    for (std::uint64_t i = 0; i < *count; ++i) {
        const std::uint64_t start = RecordsStart + i * size;
        if (!view.has(start, size)) break; // claims more records than it holds
        if (kind == TableKind::FileList) {
            lines.push_back(hexOf(view, start, {4, 3, 2, 1}));
        } else if (kind == TableKind::Except) {
            // The second four bytes are printed first: 11 22 33 44 55 66 77 88 gives "88776655
            // replaces 44332211".
            lines.push_back(hexOf(view, start, {8, 7, 6, 5}) + " replaces " +
                            hexOf(view, start, {4, 3, 2, 1}));
        } else {
            const std::string ownerCode = hexOf(view, start, {5});
            const std::string typeCode = hexOf(view, start, {1});
            // An owner missing from the searched entries leaves its name blank, but the line is
            // still listed with its codes. The part "0" passed below is only a filler, as just the
            // aircraft name is used.
            const OwnerEntry* owner = findOwner(owners, ownerCode, SquadronOwners);
            lines.push_back(ownerCode + typeCode + " " + (owner ? owner->Name : std::string()) + " " +
                            aircraftAndPart(typeCode, "0").first);
        }
    }
    return lines;
}

} // namespace vv::patches
