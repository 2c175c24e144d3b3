/*
 * Lays out named sample sets in fresh simulator folders and reads them back through the program's
 * own readers, so a set that those readers would misread fails here. A test builds a Laid, whose
 * constructor writes the set, then either parses single files directly or drives the app state it
 * holds. Tests that drive the app choose a slot first, let the file names follow from it, and only
 * then run the readers. One table of expected demo campaigns serves both the check of the saves
 * and the check of the pilot list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "SampleSim.h"
#include "model/CampaignSummary.h"
#include "model/Dates.h"
#include "model/Files.h"
#include "model/PilotRecords.h"
#include "model/Preferences.h"
#include "model/Slots.h"
#include "model/Squadrons.h"
#include "model/Tables.h"
#include "model/TestSupport.h"

using namespace vv;
namespace fs = std::filesystem;

namespace {

// A set laid out in a fresh simulator folder whose program folder is the current directory.
struct Laid {
    // Members are built in this order, so the folder exists before the app, and both exist before
    // the constructor body lays out the set. The app is destroyed first.
    test::SimulatorFolder folder;
    test::TestApp t;
    // Layout returns an empty string on success and a message otherwise. A constructor cannot hold
    // a fatal ASSERT, so a failed layout is reported and the test still runs on.
    explicit Laid(const std::string& set) { EXPECT_EQ(samplesim::Layout(folder.sim(), set), ""); }

    // The folder helper returns file contents as a string, while the readers take bytes, so the
    // characters are copied over one by one.
    Bytes bytes(const std::string& relative) const {
        const std::string s = folder.read(relative);
        return Bytes(s.begin(), s.end());
    }
    // The kind is the prefix of the file name: the default reads the current save of a slot,
    // "backup" the one kept beside it.
    CampaignValues save(int slot, const char* kind = "campgn") const {
        return ReadCampaignSave(bytes("campaign/" + std::string(kind) + SlotTag(slot) + ".dat"));
    }
    // Opens a campaign through the app. The slot must be stored first, because the two calls get
    // nothing but the app state to work from, and the names must be set before the refresh that
    // uses them.
    void open(int slot) {
        t.app.CurrentSlot = slot;
        t.app.DetailSwitch = 1;
        SetCampaignFileNames(t.app);
        RefreshCampaignSummary(t.app);
    }
};

// Every file below a folder with its bytes, by relative path.
std::map<std::string, std::string> tree(const fs::path& root) {
    // A sorted map makes two trees comparable, since the directory iterator promises no order.
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Folders are kept too, with a trailing slash and no content, so that a missing empty
        // folder shows as a difference and cannot be mistaken for an empty file.
        const std::string name = entry.path().lexically_relative(root).string();
        if (!entry.is_regular_file()) {
            out[name + "/"] = "";
            continue;
        }
        // Binary mode keeps line endings as they are on disk. An empty file inserts nothing and
        // sets the stream's fail bit, but str() still gives the empty string wanted here.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        out[name] = s.str();
    }
    return out;
}

// A 24-bit BMP whose header agrees with its length.
bool isBitmap(const std::string& bytes) {
    // The 54 bytes are the two BMP headers, 14 and 40 bytes. Checking the length first guarantees
    // that the optional reads below, the last ending at byte 30, hold a value when dereferenced.
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return false;
    const ByteView v(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    const auto width = *v.u32(18), height = *v.u32(22);
    // Rows are padded to a multiple of four bytes. A picture 3 wide and 2 high has 9 bytes of
    // pixels a row, rounded up to 12, so its length must be 54 + 12 * 2 = 78.
    return *v.u32(2) == bytes.size() && *v.u16(28) == 24 &&
           54 + ((3 * width + 3) & ~3u) * height == bytes.size();
}

// What one demo save must read back as. Status 0 is a pilot still flying, and Roster counts the
// roster records in the save.
struct DemoCampaign {
    int Slot;
    int Nationality;
    int Status;
    int Victories;
    int Medals;
    int Roster;
    const char* LastName;
    const char* Squadron;
};
// Rows stay in slot order: the pilot list test walks them in this order against one running list,
// and slot 6 is treated apart as the pilot without a photo.
constexpr DemoCampaign demoCampaigns[] = {
    {0, 0, 0, 24, 3, 5, "Falkenrath", "Jasta 11"},
    {1, 1, 0, 7, 2, 3, "Marchand", "Escadrille N.3"},
    {2, 2, 0, 12, 1, 3, "Ashdown", "No. 56 Squadron RFC"},
    {3, 3, 0, 3, 0, 3, "Whitcomb", "94th Aero Squadron"},
    {4, 0, 6, 4, 1, 2, "Riemann", "Jasta 5"},
    {5, 2, 8, 2, 0, 2, "Thornbury", "No. 48 Squadron RFC"},
    {6, 3, 0, 0, 0, 2, "Whitfield", "27th Aero Squadron"},
};

// Checks each save against its row, then checks that its codes, dates, roster and photos agree
// with the program's tables and with the other files of the set.
TEST(DemoSet, EverySaveReadsBackAsIntended) {
    Laid demo("demo");
    for (const DemoCampaign& want : demoCampaigns) {
        SCOPED_TRACE(want.LastName);
        const Bytes bytes = demo.bytes("campaign/campgn" + SlotTag(want.Slot) + ".dat");
        const CampaignValues c = ReadCampaignSave(bytes);
        ASSERT_TRUE(c.Loaded);
        EXPECT_TRUE(c.Complete);
        // The name is read with a trailing space, which is also why the campaign list shows
        // "Falkenrath ," with a gap before the comma.
        EXPECT_EQ(c.LastName, std::string(want.LastName) + " ");
        EXPECT_EQ(c.Nationality, want.Nationality);
        EXPECT_EQ(c.StatusCode, want.Status);
        EXPECT_EQ(c.VictoryCount, want.Victories);
        EXPECT_EQ(c.MedalCount, want.Medals);
        EXPECT_EQ(c.SquadronText, want.Squadron);
        EXPECT_TRUE(RankText(c.Nationality, c.RankCode).has_value());
        EXPECT_GE(c.Year, 1916);
        EXPECT_LE(c.Year, 1918);

        // Victories are enemy aircraft of the tables, dated within the campaign; medals exist.
        for (const DatedEntry& v : c.Victories) {
            const auto type = BuiltinAircraft(v.Code);
            // Stops the test on an unknown code, because the next check dereferences the type.
            ASSERT_TRUE(type.has_value()) << v.Code;
            // Nation 0 is on side 0 and nations 1 to 3 are on side 1, so a victory must be of the
            // other side: for nation 2 that is side 0.
            EXPECT_EQ(type->Side, c.Nationality == 0 ? 1 : 0) << type->Name;
            // Yymmdd packs a date into one number that sorts by time: 18/08/1917 becomes 170818.
            EXPECT_GE(Yymmdd(v.Day, v.Month, v.Year), 160101);
            EXPECT_LE(Yymmdd(v.Day, v.Month, v.Year), Yymmdd(c.Day, c.Month, c.Year));
        }
        for (const DatedEntry& m : c.Medals) EXPECT_TRUE(MedalText(m.Code).has_value()) << m.Code;

        // The roster is found the way the program finds it, and every photo is in place.
        const auto place = FindRosterInSave(bytes);
        ASSERT_TRUE(place.has_value());
        const RosterRecords roster = ReadRosterRecords(bytes, place->RosterStart, place->RosterCount);
        ASSERT_EQ(roster.Pilots.size(), static_cast<std::size_t>(want.Roster));
        // The newest pilot (the last slot) has no photo yet.
        std::vector<std::string> photos;
        // PhotoFile starts with the photo folder, which is cut off to leave a bare name like those
        // PhotoName gives. On a text shorter than that prefix substr would throw, so the pilot
        // without a photo takes the other branch.
        if (want.Slot == 6)
            EXPECT_EQ(c.PhotoFile, "");
        else
            photos.push_back(c.PhotoFile.substr(std::string_view(PhotoFolder).size()));
        for (const PilotRecord& p : roster.Pilots) {
            EXPECT_EQ(p.Nationality, want.Nationality);
            EXPECT_EQ(p.Squadron, c.SquadronNumber);
            photos.push_back(PhotoName(p.PhotoField));
        }
        for (const std::string& photo : photos) {
            EXPECT_EQ(photo.size(), 12u);
            EXPECT_TRUE(isBitmap(demo.folder.read("data/shellpat/" + photo))) << photo;
        }

        // The backup is the same campaign before its last mission, with the pilot still flying.
        const CampaignValues backup = demo.save(want.Slot, "backup");
        ASSERT_TRUE(backup.Loaded);
        EXPECT_EQ(backup.LastName, c.LastName);
        EXPECT_EQ(backup.StatusCode, 0);
        // Strictly earlier: a backup that is merely a copy of the save fails here.
        EXPECT_LT(backup.CurrentDayNumber, c.CurrentDayNumber);
        EXPECT_GT(demo.folder.read("campaign/campgn" + SlotTag(want.Slot) + ".mis").size(), 0u);
    }
    // The seven campaigns take slots 0 to 6, and the next slot must stay free.
    EXPECT_FALSE(demo.folder.exists("campaign/campgn07.dat"));
}

// Walks the squadron table by number and checks order, sides and ranges rather than exact entries,
// then checks the spread over regions and nations.
TEST(DemoSet, SquadronFileDescribesAllSquadronsPlausibly) {
    Laid demo("demo");
    const std::vector<Squadron> table = ReadSquadronFile(demo.bytes("data/squadron.dat"));
    std::set<std::string> regions;
    std::array<int, 4> perNation{};
    for (int n = 0; n <= LastFullSquadron; ++n) {
        const Squadron& s = table[static_cast<std::size_t>(n)];
        SCOPED_TRACE(n);
        ASSERT_TRUE(s.Present);
        EXPECT_FALSE(s.Name.empty());
        // Where the program has a name of its own for the number, only that name is compared. Such
        // entries have no nation, base or aircraft checked and do not count towards the totals per
        // nation.
        if (ProgramSquadronName(n)) {
            EXPECT_EQ(s.Name, *ProgramSquadronName(n));
            continue;
        }
        // These two limits keep the index into the four counters within bounds.
        ASSERT_GE(s.NationCode, 0);
        ASSERT_LE(s.NationCode, 3);
        ++perNation[static_cast<std::size_t>(s.NationCode)];
        ASSERT_FALSE(s.Locations.empty());
        ASSERT_FALSE(s.Aircraft.empty());
        // Starting at 0 lets the first base pass. Each later date must be greater than the one
        // before, so two bases on the same day fail.
        std::int32_t previous = 0;
        for (const SquadronLocation& l : s.Locations) {
            const std::int32_t date = Yymmdd(l.Day, l.Month, l.Year);
            EXPECT_GT(date, previous);
            EXPECT_GE(date, 150801);
            EXPECT_LE(date, 181111);
            previous = date;
            regions.insert(l.Region);
        }
        for (const SquadronAircraft& a : s.Aircraft) {
            const auto type = BuiltinAircraft(a.Code);
            ASSERT_TRUE(type.has_value());
            // A squadron flies aircraft of its own side, the reverse of the rule for victories.
            EXPECT_EQ(type->Side, s.NationCode == 0 ? 0 : 1) << s.Name << " " << type->Name;
            EXPECT_LE(Yymmdd(a.FromDay, a.FromMonth, a.FromYear), Yymmdd(a.ToDay, a.ToMonth, a.ToYear));
        }
    }
    // Lies past the last full squadron, as every number up to that one had to be present above.
    EXPECT_FALSE(table[192].Present);
    // Comparing whole sets catches a missing region as well as a misspelt or additional one.
    EXPECT_EQ(regions, (std::set<std::string>{"Alsace", "Flanders", "Marne", "Verdun"}));
    for (int count : perNation) EXPECT_GE(count, 30);
}

// What the program makes of each campaign's squadron on its date: the region agrees with the
// save, and the next event is the one the campaign was made for.
TEST(DemoSet, RegionAndNextEventFollowFromTheSquadrons) {
    struct Case {
        int Slot;
        const char* Region;
        std::int32_t NextEvent;
    };
    const Case cases[] = {{0, "Flanders", 170901}, {1, "Marne", 170601}, {2, "Flanders", 171015},
                          {3, "Marne", 180720},    {4, "Marne", 180520}, {5, "Flanders", 171015},
                          {6, "Marne", 180801}};
    Laid demo("demo");
    AppState& app = demo.t.app;
    // One app serves all the cases, so slot and file names are set anew before the readers run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Slot);
        app.CurrentSlot = c.Slot;
        SetCampaignFileNames(app);
        ReadCampaignInfo(app);
        // Both readers fill the same text, so it is checked after each of them; one check at the
        // end would see only the second.
        EXPECT_EQ(app.CampaignSummary.RegionText, c.Region); // from the save's location code
        ReadSquadronInfo(app);
        EXPECT_EQ(app.CampaignSummary.RegionText, c.Region); // from the squadron's bases
        NextSquadronEvent(app);
        // Slot 0 stands at 23/08/1917, and its next event is 170901, nine days later.
        EXPECT_EQ(app.squadrons.NextEventDate, c.NextEvent);
    }
    EXPECT_EQ(demo.t.ui.messages, std::vector<std::string>{});
}

// Compares the first line in full, with its number, date and trailing comma and space, because the
// list shows exactly this text.
TEST(SampleSets, CampaignListsShowEveryCampaign) {
    struct Case {
        const char* Set;
        std::size_t Entries;
        int Selected;
        const char* First;
    };
    const Case cases[] = {
        {"demo", 7, 1, "01: 23/08/1917  Oblt. Wilhelm Falkenrath , 24 victories, Jasta 11, "},
        {"three-campaigns", 3, -1, "01: 02/04/1917  Ltn. Anton Adler , 0 victories, Jasta 11, "},
        {"five-campaigns", 5, -1, "01: 02/04/1917  Ltn. Anton Adler , 0 victories, Jasta 11, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Set);
        Laid laid(c.Set);
        LoadCampaignList(laid.t.app);
        const CampaignListValues& list = laid.t.app.campaignList;
        // Must stop on a wrong count, since the first entry is read by index below.
        ASSERT_EQ(list.Entries.size(), c.Entries);
        EXPECT_EQ(list.Selected, c.Selected);
        EXPECT_EQ(list.Entries[0], c.First);
        EXPECT_EQ(laid.t.ui.messages, std::vector<std::string>{});
        for (std::size_t slot = 0; slot < c.Entries; ++slot)
            EXPECT_TRUE(laid.folder.exists("vovevir/pilots/campgn" + SlotTag(static_cast<int>(slot))));
    }
}

// In the simple sets the slot also gives the victory count: slot 3 is Dorn with 3 victories.
TEST(SampleSets, SimpleSetsNamePilotsBySlot) {
    Laid five("five-campaigns");
    const char* const names[] = {"Adler", "Becker", "Claus", "Dorn", "Eck"};
    for (int slot = 0; slot < 5; ++slot) {
        const CampaignValues c = five.save(slot);
        EXPECT_EQ(c.LastName, std::string(names[slot]) + " ");
        EXPECT_EQ(c.VictoryCount, slot);
        EXPECT_TRUE(five.save(slot, "backup").Loaded);
        EXPECT_EQ(five.folder.read("vovevir/pilots/campgn" + SlotTag(slot) + "/journal.txt"),
                  "Journal of " + std::string(c.FirstName) + names[slot] + "\r\n");
    }
    EXPECT_FALSE(five.folder.exists("campaign/campgn05.dat"));
}

// Opening the ace's campaign applies the demo's name rule to his SPAD XIII and shows the names of
// the demo's pnames.dat.
TEST(DemoSet, NameRuleAndRenamedAircraftReachTheAce) {
    Laid demo("demo");
    demo.open(0);
    const std::vector<std::string>& lines = demo.t.app.CampaignSummary.VictoryLines;
    // Guards the fixed indexes below; the last of 24 lines is number 23.
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[23], "18/08/1917: SPAD VII");
    EXPECT_EQ(lines[20], "27/07/1917: Sopwith F.1 Camel");
    EXPECT_EQ(lines[0], "22/10/1916: BE2c");
    // The save is read from disk again, so this proves the file was changed and not just the
    // summary. The index 23 is the last victory, while the expected 23 is an aircraft code; they
    // are equal by chance.
    EXPECT_EQ(demo.save(0).Victories[23].Code, 23); // written back into the save
}

// The dated libraries work with the program's transfer: the first campaign brings the 1917 files,
// a campaign of July 1918 brings the April 1918 folder whose delete list removes the old markings.
TEST(DemoSet, DatedLibrariesTransferInOrder) {
    Laid demo("demo");
    AppState& app = demo.t.app;
    LoadGameDate(app);
    ReadPreferences(app);
    // The transfers checked below are expected with this preference on, so the test stops here if
    // the set does not bring it.
    ASSERT_EQ(app.prefs.dateChecks, 1);

    demo.open(0); // 23/08/1917 09:40
    for (const char* file :
         {"data/simpatch/camo16.bmp", "data/simpatch/lozenge.bmp", "data/simpatch/markings.bmp",
          "data/simpatch/ground.bmp", "data/3dpatch/terrain.bmp", "data/3dpatch/sky3d.bmp"})
        EXPECT_TRUE(demo.folder.exists(file)) << file;
    // Comparing contents shows which library a file came from, which its mere existence would not.
    EXPECT_EQ(demo.folder.read("data/simpatch/ground.bmp"),
              demo.folder.read("vovevir/season/0601/ground.bmp"));
    EXPECT_EQ(demo.folder.read("data/3dpatch/sky3d.bmp"), demo.folder.read("vovevir/time3d/06/sky3d.bmp"));
    // Must be absent now, so that finding it after the second campaign proves the later transfer
    // brought it.
    EXPECT_FALSE(demo.folder.exists("data/simpatch/balken.bmp"));
    EXPECT_EQ(app.squadrons.BackgroundPicture, "squads\\squad10\\backgrnd.bmp");

    // Has to follow the first campaign: the removal of markings.bmp can be seen only if that file
    // was there before.
    demo.open(3); // 02/07/1918
    EXPECT_TRUE(demo.folder.exists("data/simpatch/balken.bmp"));
    EXPECT_FALSE(demo.folder.exists("data/simpatch/markings.bmp"));
    // The delete list steers the transfer and must not land in the target folder itself.
    EXPECT_FALSE(demo.folder.exists("data/simpatch/delfile.txt"));
    EXPECT_EQ(demo.folder.read("vovevir/lastdate.txt"), "180702\r\n");
    EXPECT_EQ(app.squadrons.BackgroundPicture, "american.bmp");
    EXPECT_EQ(demo.t.ui.messages, std::vector<std::string>{});
}

// The simulator's pilot list holds the roster pilots of the saves, in their order, each ending with a
// transfer to the squadron his save names; some came from another squadron of their nation first.
TEST(DemoSet, PilotsDatTransfersMatchTheSaves) {
    Laid demo("demo");
    const auto pilots = ReadPilotsDat(demo.bytes("data/pilots.dat"));
    const auto squadrons = ReadSquadronFile(demo.bytes("data/squadron.dat"));
    // Runs on across all campaigns without a reset, so each roster pilot takes the next record of
    // the list.
    std::size_t next = 0;
    int movedPilots = 0;
    for (const DemoCampaign& c : demoCampaigns) {
        const Bytes save = demo.bytes("campaign/campgn" + SlotTag(c.Slot) + ".dat");
        const auto place = FindRosterInSave(save);
        ASSERT_TRUE(place);
        for (const PilotRecord& r : ReadRosterRecords(save, place->RosterStart, place->RosterCount).Pilots) {
            ASSERT_LT(next, pilots.size());
            const PilotsDatRecord& p = pilots[next++];
            EXPECT_EQ(p.PilotNumber, r.PilotNumber);
            EXPECT_EQ(p.OtherLists[0].size(), static_cast<std::size_t>(r.MedalCount)) << "medals come second";
            const auto& transfers = SquadronTransfers(p);
            // An empty list would make back() undefined, so the test stops here.
            ASSERT_FALSE(transfers.empty());
            EXPECT_EQ(transfers.back().Code, r.Squadron);
            // Compares each transfer with the one before it; a pilot with a single transfer skips
            // the loop.
            for (std::size_t t = 1; t < transfers.size(); ++t) {
                const DatedEntry& a = transfers[t - 1];
                const DatedEntry& b = transfers[t];
                EXPECT_LT(Yymmdd(a.Day, a.Month, a.Year), Yymmdd(b.Day, b.Month, b.Year));
                EXPECT_EQ(squadrons[static_cast<std::size_t>(a.Code)].NationCode,
                          squadrons[static_cast<std::size_t>(b.Code)].NationCode);
            }
            // Adds one for a pilot with more than one transfer.
            movedPilots += transfers.size() > 1;
        }
    }
    // All records must be used up: a surplus pilot in the list fails here, a missing one at the
    // check inside the loop.
    EXPECT_EQ(next, pilots.size());
    // Without some moved pilots the comparison of neighbouring transfers would pass without having
    // run.
    EXPECT_GT(movedPilots, 3);
}

// Lays each set out twice and compares names and contents, so anything taken from the clock or
// from chance would show.
TEST(SampleSets, SameBytesOnEveryRun) {
    for (const std::string& set : samplesim::SetNames()) {
        SCOPED_TRACE(set);
        Laid first(set), second(set);
        const auto a = tree(first.folder.sim()), b = tree(second.folder.sim());
        // Two empty trees would be equal too, so an empty layout has to be ruled out.
        EXPECT_FALSE(a.empty());
        // A plain truth check keeps a failure from printing the contents of every file.
        EXPECT_TRUE(a == b);
    }
}

// The name must be checked before anything is written: the target folder may not even be created.
TEST(SampleSets, UnknownSetIsRefused) {
    test::SimulatorFolder folder;
    EXPECT_EQ(samplesim::Layout(folder.sim() / "other", "nine-campaigns"),
              "unknown sample set: nine-campaigns");
    EXPECT_FALSE(fs::exists(folder.sim() / "other"));
}

} // namespace
