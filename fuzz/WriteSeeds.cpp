// Writes small, well-formed inputs for every fuzz target from the fixture builder, so that the
// fuzzers start from real layouts instead of having to find a roster signature by chance.
//   write_seeds DIR   ->   DIR/fuzz_NAME/seed-N for every target
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/DebriefFixtures.h"
#include "fixtures/Fixtures.h"

namespace fs = std::filesystem;
using namespace vv::fixtures;

namespace {

// Day stays within 1 to 28, so the date exists in every month; month, year and code wrap at their
// own periods. entries(5, 30) gives days and months 1 to 5, years 1915, 1916, 1917, 1918, 1915 and
// codes 30, 31, 32, 30, 31. With n = 0 the list is empty.
std::vector<Entry> entries(int n, int code) {
    std::vector<Entry> out;
    for (int i = 0; i < n; ++i)
        out.push_back({.Day = 1 + i % 28, .Month = 1 + i % 12, .Year = 1915 + i % 4, .Code = code + i % 3});
    return out;
}

// Seeds are numbered from 0 in list order. A seed of the same number is overwritten, but files
// with higher numbers from an earlier run stay. Returns false at the first seed that fails,
// leaving the rest unwritten.
bool writeAll(const fs::path& folder, const std::vector<Bytes>& seeds) {
    std::error_code ec;
    // The error code is not looked at here: without the folder the stream below cannot open, and
    // the check after the write returns false.
    fs::create_directories(folder, ec);
    int n = 0;
    for (const Bytes& b : seeds) {
        std::ofstream out(folder / ("seed-" + std::to_string(n++)), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        if (!out) return false;
    }
    return true;
}

// A roster as it stands in a save, without the save around it: the count field, the records and
// the list after them.
Bytes bareRoster(const std::vector<Pilot>& pilots, const std::vector<RosterListItem>& following) {
    Save s{.Gap = 0, .Roster = pilots, .Following = following, .Trailer = 0};
    const Bytes whole = CampaignSave(s);
    // Starts 4 bytes before the first record so that the count field comes along. Gap and Trailer
    // are 0 above to keep the filler of a whole save out of the result.
    return Bytes(whole.begin() + static_cast<std::ptrdiff_t>(RosterStartOf(s) - 4), whole.end());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const fs::path dir = argv[1];

    const std::vector<Pilot> roster = {
        {.Number = 1, .LastName = "Wolff", .Victories = entries(2, 20), .Medals = entries(1, 11)},
        {.Number = 2, .LastName = "Voss", .Photo = "voss0001.bmp", .Status = 10},
        {.Number = 3, .Nationality = 2, .LastName = "Ball", .Victories = entries(5, 30)}};
    // The second item leaves both of its lists empty, so the seeds hold filled and empty items
    // side by side.
    const std::vector<RosterListItem> following = {{.First = 4, .Items1 = {1, 2}, .Items2 = {7, 8, 9}},
                                                   {.First = 5}};
    const Save plain{
        .SquadronName = "Jasta 11",
        .Player = {.LastName = "Richter", .Victories = entries(3, 29), .Medals = entries(2, 13)}};
    const Save withRoster{.SquadronName = "Escadrille 3",
                          .Hour = 7,
                          .Minute = 5,
                          .Player = {.Nationality = 1, .Rank = 2, .Victories = entries(1, 5), .Status = 3},
                          .Roster = roster,
                          .Following = following};
    // The counterpart of longWalk: the first pilot has neither victories nor medals, so there are
    // no entries to walk back over.
    const Save emptyFirst{.Player = {.Medals = entries(4, 2)},
                          .Roster = {{.LastName = "Immelmann"}, {.Victories = entries(3, 1)}}};
    // The walks back over the first pilot's lists as far as they go.
    const Save longWalk{.Roster = {{.Victories = entries(100, 3), .Medals = entries(60, 1)}, {}}};
    // The count field says 900 while the list holds two entries, so a reader that trusts the count
    // would run far past them.
    const Save overlong{.Player = {.Victories = entries(2, 7), .VictoryCountField = 900}};
    Bytes cut = CampaignSave(plain);
    // Cuts the save to 3358 bytes. This shortens it only while the whole save is longer than that;
    // a smaller one would be filled up with zeros instead.
    cut.resize(3208 + 150);

    bool ok = true;
    // The call stands before "&& ok" on purpose: the other way round, one failure would skip the
    // writing for all later targets.
    ok = writeAll(dir / "fuzz_save_summary",
                  {CampaignSave(plain), CampaignSave(withRoster), CampaignSave(overlong), cut}) &&
         ok;
    ok = writeAll(dir / "fuzz_roster",
                  {CampaignSave(withRoster), CampaignSave(emptyFirst), CampaignSave(longWalk),
                   bareRoster(roster, following), bareRoster({{.Medals = entries(3, 4)}}, {})}) &&
         ok;

    const std::vector<SquadronRecord> squadrons = {
        {.Number = 11,
         .Name = "Jasta 11",
         .Locations = {{.Code = 200, .Month = 1, .Year = 1916}, {.Code = 400, .Month = 6, .Year = 1917}},
         .Aircraft = {{.Code = 5}, {.Code = 7, .FromMonth = 5, .FromYear = 1917}}},
        {.Number = 3, .Name = "Escadrille 3", .Nation = 1, .Locations = {{.Code = 410}}},
        {.Number = 200, .Name = "Far away"},
        {.Number = 4, .Name = std::string(40, 'N'), .NamePad = '*'}};
    // The second seed is a file with a single squadron.
    ok = writeAll(dir / "fuzz_squadron", {SquadronFile(squadrons), SquadronFile({squadrons[0]})}) && ok;

    const std::vector<RosterFilePilot> pilots = {
        {.Number = 1, .Victories = entries(3, 20)},
        {.Number = 2, .LastName = "Boelcke", .OtherLists = {entries(1, 9), entries(2, 11), {}}},
        {.Number = 3}};
    ok = writeAll(dir / "fuzz_pilots_dat", {PilotsFile(pilots), PilotsFile({pilots[1]})}) && ok;

    // The UOP target: a 16-bit length, the squadron file, then pilots.dat.
    RosterFilePilot moved{.Number = 4, .LastName = "Weber"};
    // Codes 11 and 3 are the numbers of the first two squadrons above. The second UOP seed holds
    // only squadron 11, so code 3 finds no match there.
    moved.OtherLists[1] = {{.Day = 1, .Month = 3, .Year = 1916, .Code = 11},
                           {.Day = 1, .Month = 6, .Year = 1917, .Code = 3}};
    // The length goes low byte first: 700 bytes (0x02BC) become BC 02. It has only 16 bits, so the
    // squadron file must stay below 65536 bytes or the split between the two files would be wrong.
    auto uopSeed = [](const Bytes& squadronFile, const Bytes& pilotsFile) {
        Bytes seed = {static_cast<std::uint8_t>(squadronFile.size() & 0xFF),
                      static_cast<std::uint8_t>(squadronFile.size() >> 8)};
        seed.insert(seed.end(), squadronFile.begin(), squadronFile.end());
        seed.insert(seed.end(), pilotsFile.begin(), pilotsFile.end());
        return seed;
    };
    ok = writeAll(dir / "fuzz_uop", {uopSeed(SquadronFile(squadrons), PilotsFile({moved, pilots[0]})),
                                     uopSeed(SquadronFile({squadrons[0]}), PilotsFile({moved}))}) &&
         ok;

    Bytes shortNames = PilotNamesFile({{.Code = 1, .Name = "Albatros D.III"}});
    // 100 + 123 + 20 = 243 bytes, so the file ends partway through a 41-byte step.
    shortNames.resize(100 + 41 * 3 + 20);
    ok = writeAll(dir / "fuzz_pnames", {PilotNamesFile({{.Code = 0, .Name = "Fokker E.III"},
                                                        {.Code = 29, .Name = "SPAD XIII\x7f\x01"}}),
                                        shortNames}) &&
         ok;

    ok = writeAll(dir / "fuzz_debrief",
                  {DebriefFile({Sample(100, 200, 3000, 1, 0), BulletHit(0, 1, 1, 0), BulletHit(3, 21, 1, 0),
                                CrashAt(2000000, 2000000, 0, 1, false), {.Event = 24, .Slot = 0, .Flight = 1},
                                {.Event = 2}, Sample(300, 400, 5000, 1, 0)})}) &&
         ok;
    ok = writeAll(dir / "fuzz_mission",
                  {MissionFileBytes({.PlayerFlight = 1,
                                     .PlayerSlot = 2,
                                     .Flights = {{.Squadron = 0, .Aircraft = {6, 8}}, {.Squadron = 255, .Aircraft = {37, 36}}}})}) &&
         ok;
    // Settings files: sections, comments, keys in other letter case, LF and CR LF line ends.
    auto text = [](const std::string& t) { return Bytes(t.begin(), t.end()); };
    // The first text ends without a line end. The second gives a word where a number might be
    // expected and opens the same section twice in different letter case.
    ok = writeAll(dir / "fuzz_ini",
                  {text("; mine\r\n[Flyer]\r\ngroundGunnerBase=650\r\nTAILGUNNERNOISE=9999\r\nbunny=1\r\n\r\n"
                        "[Controls]\r\nRudderIsThirdAxis=1\r\n[Sound]\r\nvolume=80"),
                   text("[campaign]\nmissions=120\nnews=1\n[Flyer]\nbulletMassFactor=abc\n[flyer]\nbunny=0\n")}) &&
         ok;
    // 1 means that at least one target's seeds could not be written; a wrong argument count has
    // already returned 2.
    return ok ? 0 : 1;
}
