/*
 * Checks the squadron file reader and what the program derives from its table: the campaign's
 * squadron name and region, the date of the next event and the background picture.
 * ReadSquadronFile turns bytes into a table indexed by squadron number. ReadSquadronInfo joins
 * that table with the save of the current slot, and it also writes to that save, so these tests
 * compare the save's bytes before and after. NextEventAfter and ShowSquadronBackground work from a
 * table the tests fill by hand.
 */
#include <gtest/gtest.h>

#include "fixtures/Fixtures.h"
#include "model/Files.h"
#include "model/Squadrons.h"
#include "model/TestSupport.h"

using namespace vv;

namespace {

// The reader has to place 200 in Flanders, which RegionAroundAMove relies on. The tables for
// NextEventAfter get their region names from these codes through the lambda at.
constexpr int flanders = 200;
constexpr int verdun = 400;

TEST(SquadronFile, RecordsAndTheirTexts) {
    const auto bytes = fixtures::SquadronFile({
        {.Number = 3, .Name = "Escadrille N.3", .Type = 1, .Nation = 1, .Skill = 4},
        {.Number = 11,
         .Name = "Jasta 11",
         .Type = 2,
         .Nation = 0,
         .Skill = 1,
         .Locations = {{.Code = 85, .Day = 2, .Month = 3, .Year = 1917}, {.Code = 464}},
         .Aircraft = {{.Code = 6,
                       .FromDay = 5,
                       .FromMonth = 1,
                       .FromYear = 1917,
                       .ToDay = 6,
                       .ToMonth = 7,
                       .ToYear = 1918}}},
        {.Number = 12, .Name = "Star padded", .NamePad = '*'},
        {.Number = 13, .Name = std::string(40, 'N')},
        {.Number = 14, .Name = std::string("Cut\0after", 9)},
    });
    const auto table = ReadSquadronFile(bytes);
    // One place for each number from 0 to 255, whether or not the file has a record for it. A
    // number without a record has Present false and an empty name.
    ASSERT_EQ(table.size(), 256u);
    const Squadron& n3 = table[3];
    EXPECT_TRUE(n3.Present);
    EXPECT_EQ(n3.Name, "Escadrille N.3");
    // These texts keep trailing spaces up to a fixed width, so a comparison with the bare word
    // would fail.
    EXPECT_EQ(n3.TypeText, "Fighter      ");
    EXPECT_EQ(n3.NationText, "French   ");
    EXPECT_EQ(n3.SkillText, "Elite  ");
    EXPECT_EQ(table[11].Start, 64u) << "a record without entries is 64 bytes long";
    const Squadron& j11 = table[11];
    ASSERT_EQ(j11.Locations.size(), 2u);
    EXPECT_EQ(j11.Locations[0].Region, "Marne");
    EXPECT_EQ(j11.Locations[0].Day, 2);
    EXPECT_EQ(j11.Locations[0].Month, 3);
    EXPECT_EQ(j11.Locations[0].Year, 1917);
    EXPECT_EQ(j11.Locations[1].Region, "Alsace");
    ASSERT_EQ(j11.Aircraft.size(), 1u);
    EXPECT_EQ(j11.Aircraft[0].Code, 6);
    EXPECT_EQ(j11.Aircraft[0].FromDay, 5);
    EXPECT_EQ(j11.Aircraft[0].ToYear, 1918);
    // A location adds 16 bytes and an aircraft period 28 to the 64 of the record. Jasta 11 starts
    // at 64 and has 2 and 1 of them, so the next record starts at 64 + 64 + 32 + 28 = 188.
    EXPECT_EQ(table[12].Start, 64u + 64 + 2 * 16 + 28);
    EXPECT_EQ(table[12].Name, "Star padded");
    EXPECT_EQ(table[13].Name, std::string(40, 'N')) << "a name without NUL is taken whole";
    EXPECT_EQ(table[14].Name, "Cut");
    EXPECT_FALSE(table[4].Present);
    EXPECT_EQ(table[4].Name, "");
}

TEST(SquadronFile, RecordsThatDoNotFitTheTables) {
    std::vector<fixtures::Location> many(60);
    // Each code equals its index, so the check of entry 50 below shows that the first entries are
    // kept, in their order.
    for (int j = 0; j < 60; ++j) many[static_cast<std::size_t>(j)].Code = j;
    const auto bytes = fixtures::SquadronFile({
        {.Number = 200, .Name = "High", .Locations = {{}, {}}, .Aircraft = {{}}}, // name only
        {.Number = 3,
         .Name = "Long",
         .Locations = many,
         .Aircraft = std::vector<fixtures::AircraftPeriod>(55)},
        {.Number = 4, .Name = "After the long one"},
    });
    const auto table = ReadSquadronFile(bytes);
    EXPECT_EQ(table[200].Name, "High");
    // Squadron 200 keeps its name but not its lists. Their 2 * 16 + 28 = 60 bytes still have to be
    // skipped, or the record of squadron 3 would not be found.
    EXPECT_TRUE(table[200].Locations.empty());
    EXPECT_TRUE(table[200].Aircraft.empty());
    ASSERT_EQ(table[3].Locations.size(), 51u) << "the first 51 entries are kept";
    EXPECT_EQ(table[3].Locations[50].Code, 50);
    EXPECT_EQ(table[3].Aircraft.size(), 51u);
    EXPECT_EQ(table[4].Name, "After the long one") << "the record after a long one is still found";

    // Counts that run past the end, and every cut of the file: the records that are whole are kept.
    const auto claims =
        fixtures::SquadronFile({{.Number = 1, .Name = "Whole"}, {.Number = 2, .LocationCountField = 255}});
    // The count of 255 asks for 255 * 16 = 4080 bytes that the file does not have, so squadron 2
    // is dropped and squadron 1 before it stays.
    EXPECT_TRUE(ReadSquadronFile(claims)[1].Present);
    EXPECT_FALSE(ReadSquadronFile(claims)[2].Present);
    for (std::size_t size = 0; size < bytes.size(); size += 5) {
        const auto cut = ReadSquadronFile(std::span(bytes.data(), size));
        // The loop stops short of the full size, so the last record is never whole.
        EXPECT_EQ(cut[4].Present, false) << size;
        // Squadron 200 takes 64 + 32 + 28 = 124 bytes and squadron 3 takes 64 + 960 + 1540 = 2564,
        // all its entries counted and not just the 51 kept. It is therefore present from 2688
        // bytes on.
        EXPECT_EQ(cut[3].Present, size >= 64u + 2 * 16 + 28 + 64 + 60 * 16 + 55 * 28) << size;
    }
}

// A campaign in slot 3 whose player is in squadron 5, with a squadron file beside it. Tests may
// change save first, then call writeSave() to put it on disk, then readOn() to read it as of a
// given date.
struct SquadronFixture {
    test::SimulatorFolder sim;
    test::TestApp t;
    fixtures::Save save{.LocationCode = 20, // Marne, as the save says
                        .SquadronName = "Name the save had before, long",
                        .FileName = "oldname0.dat",
                        .Player = {.Squadron = 5}};
    SquadronFixture() {
        sim.write(
            "data/squadron.dat",
            fixtures::SquadronFile({{.Number = 5,
                                     .Name = "Jasta 5",
                                     .Locations = {{.Code = flanders, .Day = 1, .Month = 1, .Year = 1916},
                                                   {.Code = verdun, .Day = 10, .Month = 4, .Year = 1917}}},
                                    {.Number = 190, .Name = "From the file"}}));
        // Has to agree with campgn03.dat in writeSave(), as the save's path is made from this
        // slot.
        t.app.CurrentSlot = 3;
    }
    void writeSave() { sim.write("campaign/campgn03.dat", fixtures::CampaignSave(save)); }
    // Sets the date and region that reading the campaign would have left behind, then runs the
    // function under test. The year is held from 1900, so 1917 becomes 17, and Marne matches the
    // save's location code.
    void readOn(int day, int month, int year) {
        CampaignValues& c = t.app.CampaignSummary;
        c.Day = day;
        c.Month = month;
        c.ShortYear = year - 1900;
        c.RegionText = "Marne";
        ReadSquadronInfo(t.app);
    }
};

TEST(SquadronInfo, RegionAroundAMove) {
    struct Case {
        int day, month, year;
        const char* region;
    };
    // The squadron moves from Flanders on 10 April 1917. Before that day the region comes from the
    // squadron file; from that day on the region already set, Marne, is kept, although the file's
    // entry has the code for Verdun.
    const std::vector<Case> cases = {
        {1, 6, 1915, "Flanders"}, // before the first entry: the first entry's region
        {9, 4, 1917, "Flanders"}, // the day before the move
        {10, 4, 1917, "Marne"},   // on the move date the region stays as the save says
        {11, 4, 1917, "Marne"},
    };
    for (const Case& c : cases) {
        SquadronFixture f;
        f.writeSave();
        f.readOn(c.day, c.month, c.year);
        EXPECT_EQ(f.t.app.CampaignSummary.RegionText, c.region) << c.day << "/" << c.month;
        // The date is packed as year, month, day: 9 April 1917 gives 17 * 10000 + 4 * 100 + 9 =
        // 170409.
        EXPECT_EQ(f.t.app.CampaignDate, (c.year - 1900) * 10000 + c.month * 100 + c.day);
        EXPECT_EQ(f.t.app.squadrons.CurrentSquadron, 5);
    }
}

TEST(SquadronInfo, WritesTheSquadronNameAndFileNameOnly) {
    SquadronFixture f;
    f.writeSave();
    const std::string before = f.sim.read("campaign/campgn03.dat");
    f.readOn(1, 5, 1917);
    EXPECT_EQ(f.t.app.CampaignSummary.SquadronText, "Jasta 5");
    std::string expected = before;
    // The name field is 40 bytes from offset 16. The 7 letters are followed by 33 NULs, so nothing
    // of the longer old name is left behind them.
    expected.replace(16, 40, std::string("Jasta 5") + std::string(33, '\0'));
    // The file name field follows at 56 and its 12 bytes are filled exactly. The comparison of the
    // whole file then shows that no other byte changed.
    expected.replace(56, 12, "campgn03.dat");
    EXPECT_EQ(f.sim.read("campaign/campgn03.dat"), expected);
    EXPECT_TRUE(f.t.ui.messages.empty());
    // Each rise of the busy state has to be matched by a fall, and the status text has to be
    // cleared at the end.
    EXPECT_EQ(f.t.ui.busyDepth, 0);
    ASSERT_FALSE(f.t.ui.statuses.empty());
    EXPECT_EQ(f.t.ui.statuses.front(), "Getting squadron info");
    EXPECT_EQ(f.t.ui.statuses.back(), "");
}

TEST(SquadronInfo, ProgramGivenSquadrons) {
    SquadronFixture f;
    // The file names squadron 190 too, but the name given by the program replaces it.
    f.save.Player.Squadron = 190;
    f.writeSave();
    f.readOn(1, 5, 1917);
    EXPECT_EQ(f.t.app.CampaignSummary.SquadronText, "On Leave") << "on the first reading already";
    const auto& table = f.t.app.squadrons.Table;
    EXPECT_EQ(table[141].Name, "In Hospital");
    EXPECT_EQ(table[191].Name, "Player's Pilot");
    EXPECT_EQ(table[255].Name, "End of War");
    std::vector<int> codes;
    for (const SquadronAircraft& a : table[191].Aircraft) {
        codes.push_back(a.Code);
        EXPECT_EQ(a.FromYear, 0);
    }
    // The codes run from 0 to 42 without five of them, so 43 - 5 = 38 aircraft are listed, in
    // rising order and with no start year.
    std::vector<int> expected;
    for (int c = 0; c <= 42; ++c)
        if (c != 14 && c != 17 && c != 18 && c != 22 && c != 41) expected.push_back(c);
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(codes.size(), 38u);
}

TEST(SquadronInfo, SavesThatCannotBeWrittenSafely) {
    {
        // Too short for its fields: neither read nor written.
        SquadronFixture f;
        auto bytes = fixtures::CampaignSave(f.save);
        bytes.resize(3000);
        f.sim.write("campaign/campgn03.dat", bytes);
        // A value the save does not hold: if it is still 42 afterwards, the short save was not
        // used for the squadron.
        f.t.app.squadrons.CurrentSquadron = 42;
        f.readOn(1, 5, 1917);
        EXPECT_EQ(f.sim.read("campaign/campgn03.dat"), std::string(bytes.begin(), bytes.end()));
        EXPECT_EQ(f.t.app.squadrons.CurrentSquadron, 42);
    }
    {
        // No squadron file: the squadron comes from the save and the save keeps its name.
        SquadronFixture f;
        // The fixture's constructor has written this file, so it is taken away before the reading.
        std::filesystem::remove(f.sim.sim() / "data" / "squadron.dat");
        f.writeSave();
        const std::string before = f.sim.read("campaign/campgn03.dat");
        f.t.app.CampaignSummary.SquadronText = "Name the save had before, long";
        f.readOn(1, 5, 1917);
        EXPECT_EQ(f.t.ui.messages.size(), 1u);
        EXPECT_EQ(f.t.app.squadrons.CurrentSquadron, 5);
        EXPECT_EQ(f.t.app.CampaignSummary.SquadronText, "Name the save had before, long");
        EXPECT_EQ(f.t.app.CampaignSummary.RegionText, "Marne");
        const std::string after = f.sim.read("campaign/campgn03.dat");
        // The first 56 bytes include the name field, which stays because there is no name to put
        // in its place. The file name field is still brought up to date.
        EXPECT_EQ(after.substr(0, 56), before.substr(0, 56));
        EXPECT_EQ(after.substr(56, 12), "campgn03.dat");
        EXPECT_EQ(after.substr(68), before.substr(68));
    }
    {
        // A missing save is not created.
        SquadronFixture f;
        // writeSave() is left out here, so the slot has a path but no file.
        f.readOn(1, 5, 1917);
        EXPECT_FALSE(f.sim.exists("campaign/campgn03.dat"));
    }
}

TEST(NextEvent, NewAircraftOrAMoveOutOfTheRegion) {
    std::vector<Squadron> table(256);
    auto at = [](int code, int d, int m, int y) {
        // Designated initializers must follow the order in which the members are declared. Here
        // the month comes before the day, while in the fixtures the day comes first.
        return SquadronLocation{.Code = code,
                                .Region = code == flanders ? "Flanders" : "Verdun",
                                .Month = m,
                                .Day = d,
                                .Year = y};
    };
    // Squadron 3 is the player's in most cases. Only its own aircraft count as events, whereas
    // moves count for other squadrons as well.
    table[3].Aircraft = {{.Code = 4, .FromMonth = 9, .FromDay = 1, .FromYear = 1916},
                         {.Code = 6, .FromMonth = 1, .FromDay = 1, .FromYear = 1917},
                         {.Code = 8, .FromMonth = 6, .FromDay = 1, .FromYear = 1917}};
    table[10].Locations = {at(flanders, 1, 1, 1916), at(verdun, 1, 3, 1917)};   // leaves Flanders
    table[11].Locations = {at(verdun, 1, 1, 1916), at(flanders, 1, 2, 1917)};   // leaves Verdun
    table[12].Locations = {at(flanders, 1, 1, 1916), at(flanders, 5, 1, 1917)}; // stays
    // This move on 15 January would be the next event for 170102 if squadron 190 were counted, so
    // the expected 170301 shows that it is passed over. The move of squadron 12 on 5 January stays
    // inside Flanders and is passed over too.
    table[190].Locations = {at(flanders, 1, 1, 1916), at(verdun, 15, 1, 1917)}; // not a squadron that moves
    struct Case {
        std::int32_t date;
        const char* region;
        int squadron;
        std::int32_t next;
    };
    // The earliest date strictly after the given one wins. From 170102 in Flanders the move on
    // 170301 comes before the aircraft on 170601. With nothing ahead the result is 181111, the day
    // of the armistice.
    const std::vector<Case> cases = {
        {161001, "Flanders", 3, 170101}, // the next aircraft comes before any move
        {170102, "Flanders", 3, 170301}, // a squadron leaves Flanders before the next aircraft
        {170102, "Verdun", 3, 170201},
        {170301, "Flanders", 3, 170601}, // a move on the day itself is not ahead
        {170602, "Flanders", 3, 181111}, // nothing ahead
        {161001, "Marne", 50, 181111},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextEventAfter(table, c.squadron, c.date, c.region), c.next) << c.date << " " << c.region;

    test::TestApp t;
    t.app.squadrons.Table = table;
    t.app.squadrons.CurrentSquadron = 3;
    // The date is put together from these three fields, 17, 6 and 2 giving 170602, and it is also
    // stored as CampaignDate. No aircraft or move comes after it.
    t.app.CampaignSummary.ShortYear = 17;
    t.app.CampaignSummary.Month = 6;
    t.app.CampaignSummary.Day = 2;
    t.app.CampaignSummary.RegionText = "Flanders";
    NextSquadronEvent(t.app);
    EXPECT_EQ(t.app.squadrons.NextEventDate, 181111);
    EXPECT_EQ(t.app.CampaignDate, 170602);
}

TEST(SquadronBackground, OwnPictureOrNationality) {
    test::SimulatorFolder sim;
    sim.write("vovevir/squads/squad123/backgrnd.bmp", "BM");
    sim.write("vovevir/squads/squad08/backgrnd.bmp", "");
    test::TestApp t;
    auto& table = t.app.squadrons.Table;
    table[7].NationCode = 2;
    table[8].NationCode = 3;
    table[123].NationCode = 1;
    table[9].NationCode = 0;
    struct Case {
        int squadron;
        const char* picture;
    };
    // A picture of its own comes before the one for the nation, so squadron 123 does not show that
    // of nation 1. Folder names have at least two digits: 8 looks in squad08 and 123 in squad123.
    const std::vector<Case> cases = {
        {7, "british.bmp"},
        {8, "american.bmp"}, // an empty bitmap is no picture
        {9, "german.bmp"},
        {123, "squads\\squad123\\backgrnd.bmp"},
    };
    for (const Case& c : cases) {
        t.app.squadrons.CurrentSquadron = c.squadron;
        ShowSquadronBackground(t.app);
        EXPECT_EQ(t.app.squadrons.BackgroundPicture, c.picture) << c.squadron;
    }
    EXPECT_FALSE(sim.exists("vovevir/squads/squad07")) << "a missing folder is not made";
    EXPECT_FALSE(sim.exists("vovevir/squads/squad08/backgrnd.bmp")) << "the empty probe file is removed";
    // The picture is looked for again at each call, so one added while the program runs replaces
    // the nation's picture.
    sim.write("vovevir/squads/squad07/backgrnd.bmp", "BM");
    t.app.squadrons.CurrentSquadron = 7;
    ShowSquadronBackground(t.app);
    EXPECT_EQ(t.app.squadrons.BackgroundPicture, "squads\\squad07\\backgrnd.bmp");
}

} // namespace
