/*
 * Composes in memory, without touching the disk, the demo's patch store, installed files and
 * record tables as a list of paths and bytes. Content that belongs in two places is made once and
 * listed under both paths, so a patch file and its installed copy match byte for byte. The paths
 * are relative to the simulator folder, and those meant for the program folder carry its name as a
 * prefix, so one writer rooted at the simulator folder can lay out the whole list.
 */
#include "SamplePatches.h"

#include "SampleSim.h"
#include "SampleSquadrons.h"
#include "fixtures/Fixtures.h"

namespace vv::samplesim {
namespace {

// A data file of the given length whose bytes follow a fixed pattern.
Bytes patterned(std::size_t length, std::uint8_t seed) {
    Bytes out(length);
    std::uint32_t x = seed * 2654435761u + 1;
    for (auto& b : out) {
        // Unsigned arithmetic wraps at 32 bits, so a seed gives the same bytes on every run. The
        // top byte is kept because the low bits of such a generator repeat after a short cycle.
        x = x * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(x >> 24);
    }
    return out;
}

Bytes textFile(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return Bytes(text.begin(), text.end());
}

} // namespace

std::vector<SampleFile> PatchFiles() {
    const std::string program = std::string(ProgramFolderName) + "/";
    const std::string store = program + "patches/";
    const Canvas hangar = Tile(TileKind::Stripes, {192, 182, 150}, {150, 140, 110});
    const Canvas roundel = Tile(TileKind::Roundel, {190, 32, 40}, {22, 44, 126});
    // The two airfield.dat files differ in the flag line alone, which shows whose copy lies in the
    // data folder.
    const Bytes hangarsAirfield = textFile({"[airfield]", "sheds=4", "windsock=1"});
    const Bytes roundelsAirfield = textFile({"[airfield]", "sheds=4", "windsock=1", "flag=roundel"});

    std::vector<SampleFile> out = {
        {store + "hangars/simpatch/hangar.bmp", BmpFile(hangar)},
        {store + "hangars/simpatch/airfield.dat", hangarsAirfield},
        {store + "roundels/SIMPATCH/roundel.bmp", BmpFile(roundel)},
        {store + "roundels/SIMPATCH/airfield.dat", roundelsAirfield},
        {store + "aces/shellpat/03010202.bmp",
         BmpFile(Tile(TileKind::Lozenge, {92, 80, 124}, {62, 96, 72}, 64))},
        {store + "aces/shellpat/030a020a.bmp", BmpFile(Tile(TileKind::Plain, {200, 24, 24}, {}, 64))},
        {store + "aces/shellpat/031b1003.bmp",
         BmpFile(Tile(TileKind::Roundel, {236, 236, 236}, {22, 44, 126}, 64))},
        {store + "winter/date/171201/snowfld.bmp", BmpFile(Tile(TileKind::Plain, {232, 234, 238}, {}))},
        {store + "redtails/paint/redtail.bmp",
         BmpFile(Tile(TileKind::Stripes, {200, 24, 24}, {120, 10, 10}))},
        {store + "redtails/paint/dr1/tail.bmp", BmpFile(Tile(TileKind::Plain, {210, 30, 30}, {}))},
        {store + "nightsky/3dpatch/night3d.bmp", BmpFile(Tile(TileKind::Sky, {10, 14, 40}, {40, 50, 90}))},
        {program + "ptchlist.txt", textFile({"hangars", "roundels"})},
        // The two patches in use are installed; roundels came last, so its airfield.dat is in effect.
        {"data/simpatch/hangar.bmp", BmpFile(hangar)},
        {"data/simpatch/roundel.bmp", BmpFile(roundel)},
        {"data/simpatch/airfield.dat", roundelsAirfield},
        // One byte either side of the backup's limit.
        {"data/alsace.map", patterned(599999, 1)},
        {"data/alsace.ted", patterned(600000, 2)},
    };

    std::vector<fixtures::PilotName> owners;
    // A squadron without a name, or numbered 256 or higher, gives no owner; the others keep the
    // order of the squadron table.
    for (const fixtures::SquadronRecord& s : SampleSquadrons())
        if (!s.Name.empty() && s.Number < 256) owners.push_back({s.Number, s.Name});
    out.push_back({"data/shellpat/snames.dat", fixtures::PilotNamesFile(owners)});

    // List files in the layout the program's list creator writes (type, 0, 0, 0, owner; owner,
    // part, type, 3; the same record twice), small enough to read in the viewer.
    out.push_back({program + "filelist.dat",
                   fixtures::RecordTableFile(
                       {{0x02, 0x02, 0x01, 0x03}, {0x0A, 0x02, 0x0A, 0x03}, {0x03, 0x00, 0x1B, 0x03}})});
    // Both rows repeat entries of filelist.dat, its first and third, each doubled to eight bytes.
    out.push_back({program + "except.dat",
                   fixtures::RecordTableFile({{0x02, 0x02, 0x01, 0x03, 0x02, 0x02, 0x01, 0x03},
                                              {0x03, 0x00, 0x1B, 0x03, 0x03, 0x00, 0x1B, 0x03}})});
    // In the layout above these are type 0A for owner 0A, type 06 for owner 02 and type 1B for
    // owner 5C.
    out.push_back(
        {program + "planesq.dat",
         fixtures::RecordTableFile({{0x0A, 0, 0, 0, 0x0A}, {0x06, 0, 0, 0, 0x02}, {0x1B, 0, 0, 0, 0x5C}})});
    return out;
}

} // namespace vv::samplesim
