/*
 * Checks the readers of pilot records, in campaign saves and in pilots.dat, against byte images
 * built by the fixtures. Most tests describe a save, turn it into bytes, let FindRosterInSave
 * locate the roster and then compare the records with the offsets the fixtures report. Tests that
 * go through AppState write those bytes into a SimulatorFolder and set files.CampaignDat before
 * the search runs. Names, photo paths and entries are checked apart from the search, because they
 * are taken from the kept save bytes later. Damaged counts, signatures and lengths must cost only
 * what cannot be read whole.
 */
#include <gtest/gtest.h>

#include "fixtures/Fixtures.h"
#include "model/Files.h"
#include "model/PilotRecords.h"
#include "model/Tables.h"
#include "model/TestSupport.h"

using namespace vv;

namespace {

// Entry i gets day 1 + i % 28 and month 1 + i % 12, so a list of any length holds valid dates: i =
// 0 gives 1/1/1917 and i = 30 gives 3/7/1917. With another code the same entries serve as medals.
std::vector<fixtures::Entry> victories(int n, int code = 29) {
    std::vector<fixtures::Entry> out;
    for (int i = 0; i < n; ++i)
        out.push_back({.Day = 1 + i % 28, .Month = 1 + i % 12, .Year = 1917, .Code = code});
    return out;
}

// A player with victories and medals, so that the search does not start at a round place.
fixtures::Save rosterSave(std::vector<fixtures::Pilot> roster) {
    return {.Player = {.Victories = victories(3), .Medals = {{.Code = 13}}}, .Roster = std::move(roster)};
}

// The state FindRosterInSave works from for a rosterSave() written as slot 0's save: its name, and
// the player's counts of victories and medals.
void pointAtRosterSave(AppState& app) {
    app.files.CampaignDat = "..\\campaign\\campgn00.dat";
    // These two counts are set by hand, not read from the save, so they have to match the 3
    // victories and 1 medal that rosterSave() gives the player. A change there needs the same
    // change here.
    app.CampaignSummary.VictoryCount = 3;
    app.CampaignSummary.MedalCount = 1;
}

TEST(Roster, RecordsLieWhereTheirLengthsSay) {
    const fixtures::Save save = rosterSave({{.LastName = "Wolff", .Victories = victories(2)},
                                            {.LastName = "Voss"},
                                            {.LastName = "Allmenroeder", .Victories = victories(5)}});
    const auto bytes = fixtures::CampaignSave(save);
    const auto place = FindRosterInSave(bytes);
    ASSERT_TRUE(place);
    const std::uint64_t start = fixtures::RosterStartOf(save);
    EXPECT_EQ(place->RosterStart, start);
    EXPECT_EQ(place->RosterCount, 3);
    // Both counts belong to the first roster record alone; the 5 victories of the third pilot play
    // no part in them.
    EXPECT_EQ(place->FirstVictories, 2);
    EXPECT_EQ(place->FirstMedals, 0);

    const auto records = ReadRosterRecords(bytes, place->RosterStart, place->RosterCount);
    ASSERT_EQ(records.Pilots.size(), 3u);
    EXPECT_EQ(records.Pilots[0].Start, start);
    // A record takes 172 bytes plus 16 for each victory. Wolff's 2 victories give 172 + 2 * 16 =
    // 204, and Voss without entries adds 172, so the third record starts at 204 + 172 = 376.
    EXPECT_EQ(records.Pilots[1].Start, start + 204);
    EXPECT_EQ(records.Pilots[2].Start, start + 376);
    // The record keeps the raw field with its padding: 12 letters and 14 stars fill the 26 bytes.
    // Cutting at the first star is left to the functions that make texts.
    EXPECT_EQ(records.Pilots[2].LastNameField, "Allmenroeder**************");
    EXPECT_EQ(records.Pilots[2].Victories.size(), 5u);
}

TEST(Roster, BackwardWalksOverTheFirstPilotsLists) {
    struct Case {
        int victories;
        int medals;
        bool found;
    };
    // Both limits are tried from each side: 1500 victories and 60 medals are still walked over,
    // while 1501 or 61 give no roster at all rather than a wrong start.
    const std::vector<Case> cases = {
        {0, 0, true}, // the signature lies 143 bytes after the record start; both walks stop at once
        {0, 4, true},   {7, 2, true}, {1500, 60, true}, {1501, 0, false}, // the walks find no end: no roster
        {0, 61, false},
    };
    for (const Case& c : cases) {
        const fixtures::Save save = rosterSave(
            {{.Victories = victories(c.victories), .Medals = victories(c.medals, 3)}, {.LastName = "Voss"}});
        const auto place = FindRosterInSave(fixtures::CampaignSave(save));
        // ASSERT_EQ leaves the whole test at the first mismatch, so below the next line the place
        // is known to hold a value and may be dereferenced.
        ASSERT_EQ(place.has_value(), c.found) << c.victories << " " << c.medals;
        if (!c.found) continue;
        EXPECT_EQ(place->RosterStart, fixtures::RosterStartOf(save)) << c.victories << " " << c.medals;
        EXPECT_EQ(place->FirstVictories, c.victories);
        EXPECT_EQ(place->FirstMedals, c.medals);
    }
}

TEST(Roster, DetailsWithNamesPhotosStatusAndTheListAfterIt) {
    test::SimulatorFolder sim;
    sim.write("data/shellpat/wolff001.bmp", "BM");
    const fixtures::Save save = rosterSave({{.Nationality = 0,
                                             .Attributes = {1, 2, 3, 4, 70000},
                                             .LastName = "Wolff",
                                             .FirstName = "Kurt",
                                             .Photo = "wolff001.bmp",
                                             .SecondFile = "wolff.txt",
                                             .Rank = 2,
                                             .Victories = {{.Day = 3, .Month = 4, .Year = 1917, .Code = 29}},
                                             .Medals = {{.Day = 5, .Month = 6, .Year = 1917, .Code = 11}},
                                             .Status = 10},
                                            {.Nationality = 2,
                                             .LastName = "Mannock",
                                             .FirstName = "Edward",
                                             .Photo = "missing1.bmp",
                                             .Rank = 1,
                                             .Status = 8}});
    sim.write("campaign/campgn00.dat", fixtures::CampaignSave(save));
    test::TestApp t;
    pointAtRosterSave(t.app);
    FindRosterInSave(t.app);

    // A reference, not a copy: what NameRosterEntries later changes in the roster is seen through
    // r as well.
    const RosterValues& r = t.app.roster;
    EXPECT_EQ(r.RosterStart, fixtures::RosterStartOf(save));
    ASSERT_EQ(r.Pilots.size(), 2u);
    // Each name is followed by one space, the last name too, which is why the expected line ends
    // in a space.
    EXPECT_EQ(RosterLine(r, r.Pilots[0]), "Kurt Wolff ");
    EXPECT_EQ(RosterLine(r, r.Pilots[1]), "Edward Mannock ");
    RosterPilot& kurt = t.app.roster.Pilots[0];
    const RosterPilotTexts texts = RosterTexts(r, kurt);
    EXPECT_EQ(texts.FirstName, "Kurt ");
    EXPECT_EQ(texts.LastName, "Wolff ");
    EXPECT_EQ(texts.PhotoName, "wolff001.bmp");
    EXPECT_EQ(texts.PhotoPath, "..\\data\\shellpat\\wolff001.bmp");
    EXPECT_EQ(RosterPhotoPath(r, kurt), texts.PhotoPath);
    EXPECT_EQ(texts.SecondFile, "wolff.txt");
    // 70000 is above 65535, so a reader that took the attributes as 16-bit values would give 70000
    // - 65536 = 4464 here.
    EXPECT_EQ(kurt.Attributes[4], 70000u);
    EXPECT_TRUE(kurt.Victories.empty()) << "the entries are read when the pilot is shown";
    // This call reads the pilot's entries, gives them their names and looks for the photo file, so
    // PhotoPresent and both lists are checked only after it.
    NameRosterEntries(t.app, kurt);
    EXPECT_TRUE(kurt.PhotoPresent);
    ASSERT_EQ(kurt.Victories.size(), 1u);
    EXPECT_EQ(kurt.Victories[0].Name, "BE2c");
    // The day comes first and both numbers are padded to two digits, so 3 April 1917 becomes
    // 03/04/1917.
    EXPECT_EQ(EntryLine(kurt.Victories[0]), "03/04/1917: BE2c");
    ASSERT_EQ(kurt.Medals.size(), 1u);
    EXPECT_EQ(kurt.Medals[0].Name, "Ordre Pour Le Merite");
    EXPECT_EQ(kurt.StatusCode, 10);
    EXPECT_EQ(StatusText(kurt.StatusCode, StatusSet::Other), "") << "the roster shows no text for 10";
    // Code 8 has a text in the same set, which shows that the empty text above belongs to code 10
    // and not to the set.
    EXPECT_EQ(StatusText(r.Pilots[1].StatusCode, StatusSet::Other), "POW");
    NameRosterEntries(t.app, t.app.roster.Pilots[1]);
    EXPECT_FALSE(r.Pilots[1].PhotoPresent);
    EXPECT_FALSE(sim.exists("data/shellpat/missing1.bmp")) << "the probe leaves nothing behind";
}

TEST(Roster, TextsAreCutFromTheSaveBytesWhenShown) {
    const std::string lastName(26, 'L'); // the whole field: no "*" ends it
    const std::string firstName(21, 'F');
    fixtures::Save save = rosterSave({{.LastName = lastName, .FirstName = firstName, .Photo = "..\\up.bmp"},
                                      {.LastName = "Voss", .FirstName = "Werner", .Photo = "voss.bmp"},
                                      {.LastName = "Gontermann", .Victories = victories(3)}});
    save.Trailer = 0;
    auto bytes = fixtures::CampaignSave(save);
    bytes.resize(bytes.size() - 10); // the third record runs past the end
    test::SimulatorFolder sim;
    sim.write("campaign/campgn00.dat", bytes);
    test::TestApp t;
    pointAtRosterSave(t.app);
    FindRosterInSave(t.app);

    const RosterValues& r = t.app.roster;
    // The third record needs 172 + 3 * 16 = 220 bytes and the cut leaves it fewer, so it is
    // dropped while the two before it stay.
    ASSERT_EQ(r.Pilots.size(), 2u) << "only whole records are pilots";
    EXPECT_TRUE(r.Following.empty()) << "where a list after a cut record starts is unknown";
    EXPECT_EQ(RosterLine(r, r.Pilots[0]), firstName + " " + lastName + " ");
    const RosterPilotTexts full = RosterTexts(r, r.Pilots[0]);
    // With no star to end the name, the reader has to stop at the field's width; otherwise bytes
    // of the next field would show up in the text.
    EXPECT_EQ(full.LastName, lastName + " ");
    EXPECT_EQ(full.FirstName, firstName + " ");
    // The photo name is still given as stored. Only the path made from it is refused, so the two
    // texts can differ in whether they are empty.
    EXPECT_EQ(full.PhotoName, "..\\up.bmp");
    EXPECT_EQ(full.PhotoPath, "") << "a photo outside the photo folder is not followed";
    EXPECT_EQ(RosterLine(r, r.Pilots[1]), "Werner Voss ");
    EXPECT_EQ(RosterTexts(r, r.Pilots[1]).PhotoName, "voss.bmp");
    EXPECT_EQ(RosterPhotoPath(r, r.Pilots[1]), "..\\data\\shellpat\\voss.bmp");

    // A pilot whose bytes are not (or no longer) there has empty texts rather than others' bytes.
    RosterPilot beyond = r.Pilots[1];
    // From this start only 40 bytes are left, fewer than the 172 of a record without entries, so
    // no text may be cut there. The line is then two empty names, each with its space.
    beyond.Start = r.Save.size() - 40;
    EXPECT_EQ(RosterLine(r, beyond), "  ");
    EXPECT_EQ(RosterTexts(r, beyond).PhotoPath, "");

    // A roster whose count is 0 has no pilots, and no bytes are kept for it.
    save = rosterSave({{.LastName = "Wolff"}});
    // The record itself is still written and only the count says 0, so the place is found but
    // gives no pilots. The state still holds the two pilots of the first save, so this also shows
    // that a new search replaces them.
    save.RosterCountField = 0;
    sim.write("campaign/campgn00.dat", fixtures::CampaignSave(save));
    FindRosterInSave(t.app);
    EXPECT_EQ(t.app.roster.RosterStart, fixtures::RosterStartOf(save));
    EXPECT_TRUE(t.app.roster.Pilots.empty());
    EXPECT_TRUE(t.app.roster.Save.empty());
}

TEST(Roster, ListAfterTheRoster) {
    fixtures::Save save = rosterSave({{.LastName = "Wolff"}});
    // The three entries cover full, empty and half-filled lists. 300 does not fit into a byte, so
    // a reader that took Items1 as bytes like Items2 would fail here.
    save.Following = {
        {.First = 7, .Items1 = {1, 2, 300}, .Items2 = {9, 8}}, {.First = 5}, {.First = 6, .Items2 = {4}}};
    const auto bytes = fixtures::CampaignSave(save);
    // The list starts where the last roster record ends, so the reader needs the right roster
    // start and count, here 1, to reach it.
    const auto records = ReadRosterRecords(bytes, fixtures::RosterStartOf(save), 1);
    ASSERT_EQ(records.Following.size(), 3u);
    EXPECT_EQ(records.Following[0].First, 7);
    EXPECT_EQ(records.Following[0].Items1, (std::vector<std::uint32_t>{1, 2, 300}));
    EXPECT_EQ(records.Following[0].Items2, (std::vector<std::uint8_t>{9, 8}));
    EXPECT_EQ(records.Following[1].First, 5);
    EXPECT_EQ(records.Following[2].Items2, (std::vector<std::uint8_t>{4}));

    // Counts that run past the end keep the entries that fit.
    save.Trailer = 0;
    auto cut = fixtures::CampaignSave(save);
    // With no trailer the last two bytes belong to the third entry. It is dropped whole, and the
    // two entries before it are kept although the count still says 3.
    cut.resize(cut.size() - 2);
    EXPECT_EQ(ReadRosterRecords(cut, fixtures::RosterStartOf(save), 1).Following.size(), 2u);
}

TEST(Roster, BadSavesGiveWhatTheyHoldAndNeverRunPastTheEnd) {
    const fixtures::Save good =
        rosterSave({{.LastName = "Wolff", .Victories = victories(2)}, {.LastName = "Voss"}});
    const std::uint64_t start = fixtures::RosterStartOf(good);
    struct Case {
        const char* what;
        fixtures::Bytes bytes;
        bool found;
        std::size_t pilots; // records read when found
    };
    // Each change is made on a copy of the good save, so one case cannot influence the next.
    auto with = [&](auto change) {
        fixtures::Save s = good;
        change(s);
        return fixtures::CampaignSave(s);
    };
    // The cut is made after the bytes are built, so the counts inside still claim the full
    // lengths.
    auto cutTo = [&](std::size_t size) {
        auto b = fixtures::CampaignSave(good);
        b.resize(size);
        return b;
    };
    // A count of 65535 asks for 65535 * 16 = 1048560 bytes, more than the save holds. In the
    // player's record it hides the whole roster, in the second pilot's it costs that pilot only.
    // The cut at start + 204 + 100 leaves 100 of the 172 bytes of Voss, so Wolff alone is read.
    const std::vector<Case> cases = {
        {"no roster signature", with([](fixtures::Save& s) {
             s.Roster[0].Signature = false;
             s.Roster[1].Signature = false;
         }),
         false, 0},
        {"signature near the end", with([](fixtures::Save& s) {
             s.Roster.resize(1);
             s.Trailer = 0;
         }),
         false, 0},
        {"save shorter than the player's record", cutTo(3300), false, 0},
        {"player's victory count 65535", with([](fixtures::Save& s) { s.Player.VictoryCountField = 65535; }),
         false, 0},
        {"roster count past the records", with([](fixtures::Save& s) { s.RosterCountField = 9; }), true, 2},
        {"second pilot's count 65535", with([](fixtures::Save& s) { s.Roster[1].VictoryCountField = 65535; }),
         true, 1},
        {"last record cut off", cutTo(start + 204 + 100), true, 1},
    };
    for (const Case& c : cases) {
        const auto place = FindRosterInSave(c.bytes);
        ASSERT_EQ(place.has_value(), c.found) << c.what;
        if (!place) continue;
        const auto records = ReadRosterRecords(c.bytes, place->RosterStart, place->RosterCount);
        EXPECT_EQ(records.Pilots.size(), c.pilots) << c.what;
        for (const PilotRecord& p : records.Pilots) EXPECT_LE(p.Start + p.Length, c.bytes.size()) << c.what;
    }

    // Every cut of a real save: the readers stop cleanly and what they give lies inside.
    const auto full = fixtures::CampaignSave(good);
    // The sizes start at 0, an empty span, and the step of 7 makes the cuts fall on odd and even
    // offsets, inside fields as well as between them.
    for (std::size_t size = 0; size <= full.size(); size += 7) {
        // The span copies nothing, so the bytes behind its end still exist in full. A read past
        // the end would not crash here; the comparisons of start plus length with size are what
        // would show it.
        const std::span<const std::uint8_t> bytes(full.data(), size);
        const auto player = ReadPilotRecord(bytes, PlayerRecordStart);
        // A record can be returned without being complete, and its length is then not required to
        // lie inside the bytes.
        if (player && player->Complete) {
            EXPECT_LE(PlayerRecordStart + player->Length, size);
        }
        if (const auto place = FindRosterInSave(bytes)) {
            const auto records = ReadRosterRecords(bytes, place->RosterStart, place->RosterCount);
            for (const PilotRecord& p : records.Pilots) EXPECT_LE(p.Start + p.Length, size);
        }
    }
}

TEST(Roster, NothingFoundLeavesTheRosterEmpty) {
    test::SimulatorFolder sim;
    fixtures::Save save = rosterSave({{.Signature = false}});
    sim.write("campaign/campgn00.dat", fixtures::CampaignSave(save));
    test::TestApp t;
    t.app.files.CampaignDat = "..\\campaign\\campgn00.dat";
    // Values left from an earlier search: when no roster is found both lists have to be emptied,
    // or the pilots of another campaign would stay on show.
    t.app.roster.Pilots.resize(1);
    t.app.roster.Save = {1, 2, 3};
    FindRosterInSave(t.app);
    EXPECT_EQ(t.app.roster.RosterCount, 0);
    EXPECT_TRUE(t.app.roster.Pilots.empty());
    EXPECT_TRUE(t.app.roster.Save.empty());
}

TEST(PilotsDat, RecordsAndTheirLimits) {
    std::vector<fixtures::RosterFilePilot> pilots = {
        {.Number = 4,
         .LastName = "Weber",
         .FirstName = "Karl",
         .Victories = {{.Day = 2, .Month = 3, .Year = 1918, .Code = 36}},
         .OtherLists = {{{{.Code = 9}, {.Code = 10}},
                         {},
                         {{.Day = 4, .Month = 5, .Year = 1917, .Code = 12}}}}},
        {.Number = 5, .LastName = "ANameOfExactlyTwentySixCh", .FirstName = "NoStar"},
    };
    pilots[1].LastName += "X"; // 26 characters: no "*" in the field
    auto bytes = fixtures::PilotsFile(pilots);
    auto read = ReadPilotsDat(bytes);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].PilotNumber, 4);
    EXPECT_EQ(read[0].LastName, "Weber");
    EXPECT_EQ(read[0].FirstName, "Karl");
    ASSERT_EQ(read[0].Victories.size(), 1u);
    EXPECT_EQ(read[0].Victories[0].Code, 36);
    EXPECT_EQ(read[0].Victories[0].Year, 1918);
    EXPECT_EQ(read[0].OtherLists[0].size(), 2u);
    EXPECT_EQ(read[0].OtherLists[2][0].Code, 12);
    // A record here takes 95 bytes plus 16 for each entry. Weber has 1 victory and 2 + 0 + 1
    // entries in the other lists, so the second record starts at 95 + 4 * 16 = 159.
    EXPECT_EQ(read[1].Start, 95u + 16 * 4);
    EXPECT_EQ(read[1].LastName, "ANameOfExactlyTwentySixChX");

    bytes.pop_back(); // the second record is cut short: it is not used
    EXPECT_EQ(ReadPilotsDat(bytes).size(), 1u);
    // 50 bytes are fewer than the 95 of the shortest record, so nothing is read from them.
    EXPECT_TRUE(ReadPilotsDat(fixtures::Bytes(50, 1)).empty());

    std::vector<fixtures::RosterFilePilot> many(70);
    // At most 64 pilots are taken from a file; the last 6 of these 70 are left out.
    EXPECT_EQ(ReadPilotsDat(fixtures::PilotsFile(many)).size(), 64u);

    test::SimulatorFolder sim;
    test::TestApp t;
    // The file does not exist yet, and reading it then simply gives an empty list.
    ReadPilotsDat(t.app);
    EXPECT_TRUE(t.app.pilotsDat.empty());
    sim.write("data/pilots.dat", fixtures::PilotsFile(pilots));
    ReadPilotsDat(t.app);
    EXPECT_EQ(t.app.pilotsDat.size(), 2u);
}

} // namespace
