/*
 * Checks that a campaign save on disk turns into the right summary, list entries and caption, and
 * that reading it writes back no more than it should. A test builds the save's bytes from the
 * fixtures, writes them under the simulator folder, runs a reader on the state of a TestApp, then
 * compares both the state and the files. CurrentSlot picks the save and DetailSwitch decides
 * whether names are looked up and rules written, so tests that depend on them set them before the
 * read.
 */
#include <gtest/gtest.h>

#include "fixtures/Fixtures.h"
#include "model/CampaignSummary.h"
#include "model/Dates.h"
#include "model/Files.h"
#include "model/NameOverrides.h"
#include "model/PilotRecords.h"
#include "model/Slots.h"
#include "model/TestSupport.h"

using namespace vv;

namespace {

// The path is relative to the simulator folder and holds the two-digit tag of the zero-based slot:
// slot 0 gives campaign/campgn00.dat, slot 10 gives campaign/campgn10.dat.
std::string saveName(int slot) {
    return "campaign/campgn" + SlotTag(slot) + ".dat";
}

// The base pilot that the tests copy and alter. The expected texts follow from its codes: location
// 200 reads as Flanders, rank 3 as Oblt., status 10 as Executed, victory codes 29 and 36 as BE2c
// and Sopwith Camel, medal code 13 as Eisernes Kreuz I Klasse.
fixtures::Save richter() {
    return {.LocationCode = 200,
            .SquadronName = "Jasta 11",
            .Day = 3,
            .Month = 4,
            .Year = 1917,
            .Hour = 7,
            .Minute = 5,
            .Player = {.Nationality = 0,
                       .LastName = "Richter",
                       .FirstName = "Paul",
                       .Photo = "richter1.bmp",
                       .Squadron = 11,
                       .Rank = 3,
                       .Victories = {{.Day = 3, .Month = 4, .Year = 1917, .Code = 29},
                                     {.Day = 12, .Month = 11, .Year = 1917, .Code = 36}},
                       .Medals = {{.Day = 5, .Month = 6, .Year = 1917, .Code = 13}},
                       .Status = 10}};
}

// The common start for tests on one open campaign: a squadron table, a lastsave.dat and slot 0
// selected. It writes no save, so a test has to put one in place before it reads.
struct Campaign {
    test::SimulatorFolder sim;
    test::TestApp t;
    Campaign() {
        sim.write("data/squadron.dat", fixtures::SquadronFile({{.Number = 11, .Name = "Jasta 11"}}));
        // The tests built on this open slots 0 and 4, so recording the open campaign here shows up
        // as a change from 07.
        sim.write("data/lastsave.dat", fixtures::LastSaveFile("07"));
        t.app.CurrentSlot = 0;
        // The names are made from CurrentSlot, so the slot has to be set first.
        SetCampaignFileNames(t.app);
    }
};

TEST(CampaignInfo, SummaryOfASave) {
    Campaign c;
    c.sim.write("data/shellpat/richter1.bmp", "BM");
    c.sim.write(saveName(0), fixtures::CampaignSave(richter()));
    c.t.app.DetailSwitch = 1;
    ReadCampaignInfo(c.t.app);
    const CampaignValues& s = c.t.app.CampaignSummary;
    EXPECT_TRUE(s.Loaded);
    EXPECT_EQ(s.DateText, "03/04/1917 ");
    EXPECT_EQ(s.ShortYear, 17);
    EXPECT_EQ(s.Hour, 7);
    EXPECT_EQ(s.Minute, 5);
    EXPECT_EQ(s.RegionText, "Flanders");
    // The trailing space belongs to the text. It shows up again in the composed lines, as in "Paul
    // Richter , 1 victory".
    EXPECT_EQ(s.LastName, "Richter ");
    EXPECT_EQ(s.FirstName, "Paul ");
    EXPECT_EQ(s.SquadronText, "Jasta 11");
    EXPECT_EQ(s.PhotoFile, "..\\data\\shellpat\\richter1.bmp");
    EXPECT_TRUE(s.PhotoPresent);
    EXPECT_EQ(s.VictoryLines, (std::vector<std::string>{"03/04/1917: BE2c", "12/11/1917: Sopwith Camel"}));
    EXPECT_EQ(s.MedalLines, (std::vector<std::string>{"05/06/1917: Eisernes Kreuz I Klasse"}));
    EXPECT_EQ(s.StatusText, "Executed");
    EXPECT_EQ(s.RankText, "Oblt.");
    EXPECT_EQ(s.SquadronNumber, 11);
    // Zero means that each busy state begun during the read was also ended.
    EXPECT_EQ(c.t.ui.busyDepth, 0);
    EXPECT_EQ(c.t.ui.statuses, (std::vector<std::string>{"Getting Campaign Info", ""}));
}

TEST(CampaignInfo, NameRulesOnlyWhenActingOnTheCampaign) {
    Campaign c;
    // The codes of a rule are hexadecimal: 1D is the 29 stored for the first victory, 24 is 36.
    // The dates are yymmdd, and 3 April 1917 lies between them, while the November victory already
    // has code 36 and stays as it is.
    c.sim.write("data/simpatch/pnamechg.txt",
                "1D 170101 170601 24\r\n"); // BE2c in spring 1917 counts as a Camel
    const auto bytes = fixtures::CampaignSave(richter());
    c.sim.write(saveName(0), bytes);
    LoadNameChanges(c.t.app);

    c.t.app.DetailSwitch = 0;
    ReadCampaignInfo(c.t.app);
    EXPECT_EQ(c.sim.read(saveName(0)), std::string(bytes.begin(), bytes.end()))
        << "nothing written in list mode";
    EXPECT_EQ(c.t.app.CampaignSummary.VictoryLines[0], "03/04/1917: ") << "no names in list mode";

    c.t.app.DetailSwitch = 1;
    ReadCampaignInfo(c.t.app);
    EXPECT_EQ(c.t.app.CampaignSummary.VictoryLines[0], "03/04/1917: Sopwith Camel");
    std::string expected(bytes.begin(), bytes.end());
    // The player's record starts at byte 3208 and is 139 bytes long, so the victories begin at
    // 3347. The code is at offset 12 of the first entry, byte 3359.
    expected[3208 + 139 + 12] = 36;
    EXPECT_EQ(c.sim.read(saveName(0)), expected) << "only the victory's code byte changes";
}

// The same pilot read through the backup reader gives another rank abbreviation and no status or
// photo, and its names are filled in even with DetailSwitch at 0. Code that merges the two readers
// would have to keep these differences.
TEST(CampaignInfo, BackupReaderDifferences) {
    Campaign c;
    c.sim.write("campaign/backup00.dat", fixtures::BackupSave(richter()));
    c.t.app.DetailSwitch = 0;
    ReadBackupInfo(c.t.app);
    const CampaignValues& b = c.t.app.BackupSummary;
    EXPECT_EQ(b.RankText, "OLt.");
    EXPECT_EQ(b.StatusText, "");
    EXPECT_EQ(b.PhotoFile, "");
    ASSERT_EQ(b.Victories.size(), 2u);
    EXPECT_EQ(b.Victories[1].Name, "Sopwith Camel") << "names are always looked up";
    EXPECT_EQ(b.Medals[0].Name, "Eisernes Kreuz I Klasse");
    EXPECT_TRUE(c.t.app.CampaignSummary.DateText.empty()) << "the open campaign's summary is not touched";
    EXPECT_TRUE(c.t.ui.statuses.empty());
}

TEST(CampaignList, EntriesUpToTheFirstFreeSlot) {
    test::SimulatorFolder sim;
    sim.write("data/squadron.dat", fixtures::SquadronFile({{.Number = 11, .Name = "Jasta 11"}}));
    sim.write("data/lastsave.dat", fixtures::LastSaveFile("09"));
    for (int slot = 0; slot < 10; ++slot) {
        fixtures::Save s = richter();
        // Slots 0, 1 and 2 cover the three forms of the count: "0 victories", "1 victory" and "2
        // victories".
        s.Player.Victories.resize(static_cast<std::size_t>(slot % 3)); // 0, 1, 2 victories
        s.Player.Status = 0;
        sim.write(saveName(slot), fixtures::CampaignSave(s));
    }
    sim.write(saveName(11), fixtures::CampaignSave(richter())); // after the gap: not listed
    test::TestApp t;
    t.app.LastTransferDate = 170101;
    LoadCampaignList(t.app);
    const CampaignListValues& list = t.app.campaignList;
    ASSERT_EQ(list.Entries.size(), 10u);
    EXPECT_EQ(list.Entries[0], "01: 03/04/1917  Oblt. Paul Richter , 0 victories, Jasta 11, ");
    EXPECT_EQ(list.Entries[1], "02: 03/04/1917  Oblt. Paul Richter , 1 victory, Jasta 11, ");
    EXPECT_EQ(list.Entries[2], "03: 03/04/1917  Oblt. Paul Richter , 2 victories, Jasta 11, ");
    EXPECT_EQ(list.Entries[9].substr(0, 4), "10: ");
    // Selected is an index into the entries, so slot 09 is the entry shown as "10: ".
    EXPECT_EQ(list.Selected, 9) << "lastsave.dat names slot 09";
    EXPECT_EQ(list.Caption, "Choose a Campaign");
    // The scan stops with the first free slot as the current one, and the campaign file names
    // follow it.
    EXPECT_EQ(t.app.CurrentSlot, 10);
    EXPECT_EQ(t.app.files.CampaignDat, "..\\campaign\\campgn10.dat");
    EXPECT_FALSE(sim.exists(saveName(10))) << "the probe of the free slot leaves nothing behind";
    // Ten campaigns dated 3 April 1917 were read, yet the date ends at the last transfer date
    // instead of 170403, and the summary is cleared as well.
    EXPECT_EQ(t.app.CampaignDate, 170101);
    EXPECT_EQ(t.app.CampaignSummary.Day, 0);
    EXPECT_EQ(t.app.CampaignSummary.ShortYear, 0);
    EXPECT_EQ(t.ui.busyDepth, 0);
}

// With no free slot the scan ends at slot 99 and the loading caption stays. The label is the slot
// plus one, so the last has three digits.
TEST(CampaignList, AllSlotsInUse) {
    test::SimulatorFolder sim;
    sim.write("data/squadron.dat", fixtures::SquadronFile({{.Number = 11, .Name = "Jasta 11"}}));
    const auto bytes = fixtures::CampaignSave(richter());
    for (int slot = 0; slot < 100; ++slot) sim.write(saveName(slot), bytes);
    test::TestApp t;
    LoadCampaignList(t.app);
    EXPECT_EQ(t.app.campaignList.Entries.size(), 100u);
    EXPECT_EQ(t.app.campaignList.Entries[99].substr(0, 5), "100: ");
    EXPECT_EQ(t.app.campaignList.Caption, "Loading campaign files....");
    EXPECT_EQ(t.app.CurrentSlot, 99);
    EXPECT_EQ(t.app.campaignList.Selected, -1) << "no lastsave.dat";
}

TEST(RefreshSummary, CaptionLastSaveAndSquadronName) {
    Campaign c;
    // The fixture made the file names for slot 0. Just the slot changes here, so the refresh
    // itself has to move on to the files of slot 4.
    c.t.app.CurrentSlot = 4;
    fixtures::Save s = richter();
    // The save has the squadron's number but no name. The refresh takes the name from squadron.dat
    // and writes it into the save's name field at byte 16.
    s.SquadronName = "";
    s.Player.Victories.resize(1);
    c.sim.write(saveName(4), fixtures::CampaignSave(s));
    const std::string lastSave = c.sim.read("data/lastsave.dat");
    c.t.app.DetailSwitch = 1;
    RefreshCampaignSummary(c.t.app);
    EXPECT_EQ(c.t.app.SummaryCaption,
              "5: 03/04/1917  07:05 Oblt. Paul Richter , 1 victory, Jasta 11, Flanders Executed");
    std::string expected = lastSave;
    // The slot's two digits are bytes 6 and 7 of lastsave.dat. The rest of the file has to stay as
    // it was.
    expected.replace(6, 2, "04");
    EXPECT_EQ(c.sim.read("data/lastsave.dat"), expected);
    EXPECT_EQ(c.sim.read(saveName(4)).substr(16, 8), "Jasta 11");
    EXPECT_EQ(c.t.app.CampaignDate, 170403);
    EXPECT_TRUE(c.t.ui.messages.empty());
    EXPECT_EQ(c.t.app.squadrons.BackgroundPicture, "german.bmp");

    c.t.app.CurrentSlot = NoCampaign; // no campaign open: the simulator's last campaign stays
    RefreshCampaignSummary(c.t.app);
    EXPECT_EQ(c.sim.read("data/lastsave.dat"), expected);
}

TEST(RefreshSummary, ADateOutsideCoverageWarnsOncePerRefresh) {
    Campaign c;
    fixtures::Save s = richter();
    s.DayNumber = YearStart(1915) + 100; // April 1915, before the tables begin
    c.sim.write(saveName(0), fixtures::CampaignSave(s));
    c.sim.write("campaign/backup00.dat", fixtures::CampaignSave(s));
    c.t.app.prefs.dateChecks = 1; // every transfer pass re-reads the backup
    RefreshCampaignSummary(c.t.app);
    // The campaign and its backup both carry the early date and are read several times, yet one
    // refresh gives one message.
    EXPECT_EQ(c.t.ui.messages, (std::vector<std::string>{"Dates are outside of VAVA coverage"}));
    RefreshCampaignSummary(c.t.app);
    EXPECT_EQ(c.t.ui.messages.size(), 2u) << "the next refresh warns again";
    WarnOutsideCoverage(c.t.app, c.t.app.CampaignSummary.CurrentDayNumber);
    EXPECT_EQ(c.t.ui.messages.size(), 3u) << "outside a refresh every conversion warns";
}

TEST(RefreshSummary, MoreThan1500Victories) {
    Campaign c;
    fixtures::Save s = richter();
    // One more than the 1500 lines the summary keeps. The count still says 1501, and the reader
    // has to step over the last entry to find the medal behind it.
    s.Player.Victories.assign(1501, {.Day = 1, .Month = 2, .Year = 1918, .Code = 36});
    c.sim.write(saveName(0), fixtures::CampaignSave(s));
    RefreshCampaignSummary(c.t.app);
    EXPECT_EQ(c.t.app.CampaignSummary.VictoryCount, 1501);
    EXPECT_EQ(c.t.app.CampaignSummary.VictoryLines.size(), 1500u);
    EXPECT_EQ(c.t.ui.messages, (std::vector<std::string>{TooManyVictoriesMessage}));
    EXPECT_EQ(c.t.app.CampaignSummary.Medals.size(), 1u) << "the medals after all victories are still read";
}

// Each case is read by ReadCampaignInfo, then by the full refresh, and the file is compared byte
// by byte afterwards. A save too short for the player's record counts as not loaded and must stay
// untouched. Damage further on still loads, but limits what may be written.
TEST(RefreshSummary, BadSavesAreReadAsFarAsTheyGoAndNotWritten) {
    const auto good = fixtures::CampaignSave(richter());
    struct Case {
        const char* what;
        fixtures::Bytes bytes;
        bool loaded;
        bool nameWritten; // bytes 16..68 may change
        // False for the overlong count and the cut victories. Their first victory is complete and
        // matches the rule, but since the entries do not end properly its code byte is left alone.
        bool ruleWritten; // and the first victory's code byte
        std::size_t victories;
        std::string lastName;
        std::string squadronText;
        std::string readSquadronText; // what the save's own reader gives, before the squadron table
    };
    auto cut = [&](std::size_t size) {
        return fixtures::Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    };
    auto changed = [&](auto change) {
        fixtures::Save s = richter();
        change(s);
        return fixtures::CampaignSave(s);
    };
    const auto allCount = changed([](fixtures::Save& s) { s.Player.VictoryCountField = 65535; });
    fixtures::Bytes noNul = good;
    // Bytes 16 to 55 are the 40-byte squadron name. Filling them leaves no terminator, so the
    // reader has to stop at the end of the field.
    std::fill(noNul.begin() + 16, noNul.begin() + 56, 'S');
    const std::vector<Case> cases = {
        {"40 bytes", cut(40), false, false, false, 0, "", "", ""},
        {"shorter than the player's record", cut(3346), false, false, false, 0, "", "", ""},
        // The count says more than the file holds: what follows is read as entries up to the end.
        {"victory count 65535", allCount, true, true, false, (allCount.size() - 3347) / 16, "Richter ",
         "Jasta 11", "Jasta 11"},
        {"cut inside the victories", cut(3208 + 139 + 20), true, true, false, 1, "Richter ", "Jasta 11",
         "Jasta 11"},
        {"name without *", changed([](fixtures::Save& s) { s.Player.LastName = std::string(26, 'L'); }), true,
         true, true, 2, std::string(26, 'L') + " ", "Jasta 11", "Jasta 11"},
        // The whole field is the name until the squadron table names the squadron.
        {"squadron field without NUL", noNul, true, true, true, 2, "Richter ", "Jasta 11",
         std::string(40, 'S')},
    };
    for (const Case& k : cases) {
        // A new folder for each case, because the refresh writes into the save and lastsave.dat.
        Campaign c;
        c.sim.write("data/simpatch/pnamechg.txt", "1D 170101 170601 24\r\n");
        c.sim.write(saveName(0), k.bytes);
        const std::string lastSave = c.sim.read("data/lastsave.dat");
        c.t.app.DetailSwitch = 1;
        ReadCampaignInfo(c.t.app);
        // This has to be checked before the refresh, which replaces the text with the name from
        // the squadron table.
        EXPECT_EQ(c.t.app.CampaignSummary.SquadronText, k.readSquadronText) << k.what;
        RefreshCampaignSummary(c.t.app);
        FindRosterInSave(c.t.app);
        const CampaignValues& s = c.t.app.CampaignSummary;
        EXPECT_EQ(s.Loaded, k.loaded) << k.what;
        EXPECT_EQ(s.Victories.size(), k.victories) << k.what;
        EXPECT_EQ(s.LastName, k.lastName) << k.what;
        EXPECT_EQ(s.SquadronText, k.squadronText) << k.what;
        const std::string after = c.sim.read(saveName(0));
        // The substr calls below need the full length, and no write may lengthen or cut the file.
        ASSERT_EQ(after.size(), k.bytes.size()) << k.what;
        const std::string before(k.bytes.begin(), k.bytes.end());
        if (k.nameWritten) {
            EXPECT_EQ(after.substr(0, 16), before.substr(0, 16)) << k.what;
            EXPECT_EQ(after.substr(56, 12), "campgn00.dat") << k.what;
            // Past the name fields only the name rule changes the first victory's code byte.
            std::string expected = before.substr(68);
            // The expected text starts at byte 68, so the code byte 3359 is at index 3291 here.
            if (k.ruleWritten) expected[3208 + 139 + 12 - 68] = 36;
            EXPECT_EQ(after.substr(68), expected) << k.what;
        } else {
            EXPECT_EQ(after, before) << k.what;
            EXPECT_EQ(c.sim.read("data/lastsave.dat"), lastSave)
                << "an unread campaign is not recorded: " << k.what;
        }
    }
}

} // namespace
