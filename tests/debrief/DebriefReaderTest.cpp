#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "debrief/DebriefReader.h"
#include "debrief/SavedStarts.h"
#include "fixtures/DebriefFixtures.h"
#include "model/Files.h"
#include "model/TestSupport.h"

namespace vv::debrief {
namespace {

using fixtures::BulletHit;
using fixtures::CrashAt;
using fixtures::DebriefEvent;
using fixtures::Sample;

constexpr int albatros = 6, camel = 36, se5a = 37;

// Two flights: Jasta 11 (the player's, slot 2) and 56 Squadron.
struct Mission : ::testing::Test {
    test::SimulatorFolder sim;
    test::RecordingFeedback feedback;
    AppState app;
    DebriefValues debrief;

    Mission() {
        app.setFeedback(feedback);
        app.squadrons.Table[11].Name = "Jasta 11";
        app.squadrons.Table[56].Name = "56 Squadron**";
        app.CampaignSummary.LastName = "Richter ";
        app.files.CampaignMis = "..\\campaign\\campgn00.mis";
        debrief.DebriefRegion = "Flanders";
    }
    static fixtures::MissionFile twoFlights() {
        return {.PlayerFlight = 0,
                .PlayerSlot = 2,
                .Flights = {{.Squadron = 11,
                             .Mission = 4,
                             .Aircraft = {albatros, albatros, albatros},
                             .StartMilliseconds = 32700000}, // 9:05
                            {.Squadron = 56, .Mission = 12, .Aircraft = {se5a, camel}}}};
    }
    void readMission() {
        sim.write("campaign/campgn00.mis", fixtures::MissionFileBytes(twoFlights()));
        ASSERT_TRUE(ReadMissionFile(app));
    }
    DebriefResults read(const std::vector<DebriefEvent>& events) {
        sim.write("debrief.dat", fixtures::DebriefFile(events));
        EXPECT_EQ(ReadDebrief(app, debrief), DebriefOutcome::Read);
        return debrief.results;
    }
};

TEST_F(Mission, MissionFileNamesFlightsSlotsAndStartTime) {
    readMission();
    const FlightTables& t = app.flights;
    EXPECT_EQ(t.PlayerFlight, 0);
    EXPECT_EQ(t.PlayerSlot, 2);
    ASSERT_EQ(t.FlightCount, 2);
    EXPECT_EQ(t.Flights[0].Squadron, "Jasta 11");
    EXPECT_EQ(t.Flights[0].Mission, "Combat Air Patrol");
    EXPECT_EQ(t.Flights[0].SlotAircraft,
              (std::vector<std::string>{"Albatros DIII", "Albatros DIII", "Albatros DIII"}));
    EXPECT_EQ(t.Flights[1].Squadron, "56 Squadron");
    EXPECT_EQ(t.Flights[1].Mission, "Offensive Patrol");
    EXPECT_EQ(t.Flights[1].AircraftCount, 2);
    EXPECT_EQ(t.MissionStartHour, 9);
    EXPECT_EQ(t.MissionStartMinute, 5);
    EXPECT_TRUE(feedback.messages.empty());
}

TEST_F(Mission, EveryWholeMinuteStartAndItsElapsedTimesReadExactly) {
    // Every start from 0:00 to 23:59, on the minute and at its last millisecond, comes out as that
    // minute (a fraction of a day made 623 of them a minute early: 21:16 read 21:15).
    for (std::uint32_t minute = 0; minute < 24 * 60; ++minute)
        for (std::uint32_t extra : {0u, 59'999u}) {
            fixtures::MissionFile mission = twoFlights();
            mission.Flights[0].StartMilliseconds = minute * 60'000u + extra;
            const FlightTables t = ParseMissionFile(app, fixtures::MissionFileBytes(mission), {});
            ASSERT_EQ(t.MissionStartHour * 60 + t.MissionStartMinute, static_cast<int>(minute)) << extra;
        }
    // The report's clocks: the start plus the whole minutes of the samples before an event.
    fixtures::MissionFile mission = twoFlights();
    mission.Flights[0].StartMilliseconds = (21 * 60 + 16) * 60'000u;
    sim.write("campaign/campgn00.mis", fixtures::MissionFileBytes(mission));
    ASSERT_TRUE(ReadMissionFile(app));
    struct Case {
        int samples; // before the wound
        const char* line;
    } cases[] = {{0, "At 21:16 Richter  Wounded"},  {11, "At 21:16 Richter  Wounded"},
                 {12, "At 21:17 Richter  Wounded"}, {12 * 44, "At 22:0 Richter  Wounded"},
                 {12 * 164, "At 24:0 Richter  Wounded"}};
    for (const Case& c : cases) {
        std::vector<DebriefEvent> events(static_cast<std::size_t>(c.samples), Sample(1, 1, 1000, 0, 1));
        events.push_back({.Event = 2});
        const auto r = read(events);
        EXPECT_EQ(r.ReportText.substr(0, r.ReportText.find("\r\n")), c.line) << c.samples;
    }
    // The altitude readout's minutes: the right end of the graph is the end of the mission, and a
    // column that is an exact share of it is that share.
    for (int minutes : {1, 61, 583, 1166, 1440})
        for (int x = 0; x <= 583; ++x)
            if (x * minutes % 583 == 0) {
                ASSERT_EQ(ReadoutMinutes(x, minutes), x * minutes / 583) << x;
            }
}

TEST_F(Mission, CrashesArePlacedFromTheirOwnWorldUnits) {
    // k miles straight from a town of every region, in the four directions, is k miles from it
    // (through a map pixel and back a crash 41943 units north of Steinenstadt read "at Steinenstadt").
    readMission();
    struct Direction {
        int dx, dy;
        const char* word;
    } directions[] = {{0, 1, "N"}, {1, 0, "E"}, {0, -1, "S"}, {-1, 0, "W"}};
    for (std::string_view region : RegionNames) {
        debrief.DebriefRegion = std::string(region);
        std::vector<DebriefEvent> events;
        std::vector<std::string> places;
        for (const Town& town : TownTable(region))
            for (const Direction& d : directions)
                for (std::int64_t k = 1; k <= 2; ++k) {
                    const std::int64_t x = town.X + d.dx * k * 41943, y = town.Y + d.dy * k * 41943;
                    if (x < 0 || y < 0 || x > 4194303 || y > 4194303) continue;
                    events.push_back(CrashAt(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 1, 0, false));
                    places.push_back(" was observed to crash " + std::to_string(k) + (k == 1 ? " mile " : " miles ") +
                                     d.word + " of " + std::string(town.Name) + " at ");
                }
        // One crash a reading, so that each sentence is looked at on its own.
        for (std::size_t i = 0; i < events.size(); ++i) {
            std::optional<Location> last;
            const auto r = ParseDebrief(fixtures::DebriefFile({events[i]}), app.flights,
                                        region, "", last);
            ASSERT_EQ(r.ReportLines.size(), 1u);
            EXPECT_NE(r.ReportLines[0].find(places[i]), std::string::npos) << region << ": " << r.ReportLines[0];
        }
    }
    // The one of the issue, word for word.
    debrief.DebriefRegion = "Alsace";
    EXPECT_EQ(read({CrashAt(3820462, 1026692, 1, 0, false)}).ReportLines.at(0),
              "56 Squadron Offensive Patrol, #1 SE5a was observed to crash 1 mile N of Steinenstadt at 9:5.");
}

TEST_F(Mission, MissionFileCutShortOrLyingKeepsWhatWasRead) {
    const fixtures::Bytes whole = fixtures::MissionFileBytes(twoFlights());
    for (std::size_t size :
         {std::size_t{0}, std::size_t{10}, std::size_t{30}, std::size_t{215}, whole.size() / 2}) {
        const FlightTables t = ParseMissionFile(app, std::span(whole).first(size), {});
        EXPECT_LE(t.Flights.size(), 2u) << size;
    }
    fixtures::MissionFile lying = twoFlights();
    lying.FlightCountField = 255;
    const FlightTables t = ParseMissionFile(app, fixtures::MissionFileBytes(lying), {});
    EXPECT_EQ(t.FlightCount, 255);
    EXPECT_EQ(t.Flights[1].Squadron, "56 Squadron");
    // Random bytes of any kind end the scan at the file's end.
    std::vector<std::uint8_t> noise(5000);
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<std::uint8_t>((i * 7919) % 251 + (i % 3 == 0 ? 4 : 0));
    noise[13] = 255;
    ParseMissionFile(app, noise, {});
}

TEST_F(Mission, AMissionFileThatIsNotOneIsNamedAndItsNoiseNotUsed) {
    readMission();
    const fixtures::Bytes whole = fixtures::MissionFileBytes(twoFlights());
    EXPECT_TRUE(ParseMissionFile(app, whole, {}).Complete);
    const std::string text = "[Mission]\r\nPatrol over the lines at dawn, two flights of the Jasta.\r\n";
    for (const fixtures::Bytes& bytes :
         {fixtures::Bytes(text.begin(), text.end()), fixtures::Bytes(whole.begin(), whole.end() - 40)}) {
        sim.write("campaign/campgn00.mis", bytes);
        feedback.messages.clear();
        EXPECT_FALSE(ReadMissionFile(app));
        EXPECT_FALSE(app.flights.Known); // named by flight, not from the noise
        ASSERT_EQ(feedback.messages.size(), 1u);
        EXPECT_EQ(feedback.messages[0].rfind("The mission file " + files::NativePath("..\\campaign\\campgn00.mis") +
                                                 " could not be read",
                                             0),
                  0u);
    }
}

TEST_F(Mission, MissingMissionFileIsToldAndNotLeftBehind) {
    readMission();
    std::filesystem::remove(sim.sim() / "campaign/campgn00.mis");
    EXPECT_FALSE(ReadMissionFile(app));
    EXPECT_FALSE(app.flights.Known); // no names left from the mission before
    ASSERT_EQ(feedback.messages.size(), 1u);
    EXPECT_EQ(feedback.messages[0].rfind("The  data file ", 0), 0u);
    EXPECT_NE(feedback.messages[0].find("was not found for the last flown mission."), std::string::npos);
    EXPECT_FALSE(sim.exists("campaign/campgn00.mis"));
}

TEST_F(Mission, RecordsAreWholeThirtyByteRecords) {
    std::vector<std::uint8_t> bytes = fixtures::DebriefFile({Sample(1, 2, 3), Sample(4, 5, 6)});
    EXPECT_EQ(DebriefRecords(std::span(bytes).first(59)).size(), 1u);
    EXPECT_EQ(DebriefRecords(std::span(bytes).first(29)).size(), 0u);
    EXPECT_EQ(DebriefRecords(std::span(bytes).first(29)).size(), 0u);

    // 29 bytes are a file, not a missing one: no message, nothing listed, no minutes.
    sim.write("debrief.dat", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 29));
    EXPECT_EQ(ReadDebrief(app, debrief), DebriefOutcome::Read);
    EXPECT_TRUE(feedback.messages.empty());
    EXPECT_TRUE(debrief.results.ReportLines.empty());
    EXPECT_NE(debrief.results.ReportText.find("Total mission time : 0 min\r\n"), std::string::npos);
}

TEST_F(Mission, NoDebriefFileIsToldAndTheEmptyProbeDeleted) {
    EXPECT_EQ(ReadDebrief(app, debrief), DebriefOutcome::NotFound);
    ASSERT_EQ(feedback.messages.size(), 1u);
    EXPECT_EQ(
        feedback.messages[0].rfind("No debrief data file ('debrief.dat') for the last mission was found", 0),
        0u);
    EXPECT_FALSE(sim.exists("debrief.dat"));
}

TEST_F(Mission, ADebriefFileThatIsThereButCannotBeReadIsNamedNotMissing) {
    // Over the bound: too large, with the file and the bound named (a sparse file, no disk used).
    sim.write("debrief.dat", std::string(30, '\0'));
    std::filesystem::resize_file(sim.sim() / "debrief.dat", DebriefMaximumSize + 1);
    EXPECT_EQ(ReadDebrief(app, debrief), DebriefOutcome::Unreadable);
    ASSERT_EQ(feedback.messages.size(), 1u);
    EXPECT_EQ(feedback.messages[0], "The debrief data file " + files::NativePath("..\\debrief.dat") +
                                        " is larger than 67108864 bytes (64 MB), the most a debrief data file "
                                        "can hold, so it was not read.");
    EXPECT_TRUE(sim.exists("debrief.dat")); // the user's file stays
}

TEST_F(Mission, ProfileRunsOverTheSamplesAndMarksCrashes) {
    readMission();
    const auto r = read({CrashAt(100, 100, 1, 0, false), Sample(0, 0, 150000, 0, 1),
                         Sample(0, 0, 75000, 0, 1), CrashAt(100, 100, 0, 1, true), Sample(0, 0, 0, 0, 1)});
    ASSERT_EQ(r.Profile.size(), 3u);
    EXPECT_DOUBLE_EQ(r.Profile[0].X, 0);
    EXPECT_DOUBLE_EQ(r.Profile[0].Y, 0);
    EXPECT_DOUBLE_EQ(r.Profile[1].Y, 71.5);
    EXPECT_DOUBLE_EQ(r.Profile[2].X, 583.0 * 2 / 3);
    EXPECT_DOUBLE_EQ(r.Profile[2].Y, 143);
    ASSERT_EQ(r.ProfileCrashes.size(), 2u);
    EXPECT_DOUBLE_EQ(r.ProfileCrashes[0].X, 0); // before the first sample
    EXPECT_FALSE(r.ProfileCrashes[0].Own);
    EXPECT_DOUBLE_EQ(r.ProfileCrashes[1].X, 583.0 * 2 / 3);
    EXPECT_TRUE(r.ProfileCrashes[1].Own);
    // A crash in a file without any sample does not divide by the missing samples.
    const auto lone = read({CrashAt(100, 100, 1, 0, false)});
    EXPECT_DOUBLE_EQ(lone.ProfileCrashes.at(0).X, 0);
}

TEST_F(Mission, ReportLinesAsTheyMustRead) {
    readMission();
    const Town& ypres = TownTable("Flanders")[5];
    const auto x = static_cast<std::uint32_t>(ypres.X), y = static_cast<std::uint32_t>(ypres.Y);
    DebriefEvent balloon = BulletHit(3, 21, 0, 1);
    DebriefEvent ground{.Other = 0, .Event = 24, .Slot = 1, .Flight = 0, .Byte22 = 10, .Byte23 = 2};
    struct Case {
        const char* what;
        std::vector<DebriefEvent> events;
        const char* line;
    } cases[] = {
        {"balloon", {balloon}, "Balloon/ground unit, 3, #15  hit by Player 1 bullet hits"},
        {"player hit by ground fire",
         {ground},
         "Player, #2 Albatros DIII  hit by ground unit, 2, #A 1 bullet hits"},
        {"three equal hits merge",
         {BulletHit(1, 0, 0, 1), Sample(1, 1, 1, 0, 1), BulletHit(1, 0, 0, 1), BulletHit(1, 0, 0, 1)},
         "56 Squadron Offensive Patrol, #1 SE5a  hit by Player 3 bullet hits"},
        {"player hit",
         {BulletHit(0, 1, 1, 1)},
         "Player  hit by 56 Squadron Offensive Patrol, #2 Sopwith Camel 1 bullet hits"},
        {"flight past the tables", {BulletHit(7, 0, 0, 1)}, "Flight 8, #1  hit by Player 1 bullet hits"},
        {"crash on a town",
         {CrashAt(x, y, 1, 0, false)},
         "56 Squadron Offensive Patrol, #1 SE5a was observed to crash at Ypres at 9:5 on the Allied."},
        {"crash a mile east",
         {CrashAt(x + 50000, y, 0, 1, true)},
         "Player, #2 Albatros DIII was observed to crash 1 mile E of Ypres at 9:5 on the Allied."},
    };
    for (const Case& c : cases) {
        const auto r = read(c.events);
        ASSERT_EQ(r.ReportLines.size(), 1u) << c.what;
        EXPECT_EQ(r.ReportLines[0], c.line) << c.what;
    }
    // Lines that differ in any character stay apart.
    const auto r = read({BulletHit(1, 0, 0, 1), BulletHit(1, 1, 0, 1)});
    EXPECT_EQ(r.ReportLines.size(), 2u);
    EXPECT_EQ(r.PlayerStrikes, 2);
}

TEST_F(Mission, HitsThatDifferInOneByteAreCountedApart) {
    readMission();
    const DebriefEvent hit = BulletHit(1, 0, 0, 1);
    DebriefEvent groundFire = hit;
    groundFire.Event = 24;
    // Against the same hit: another aircraft hit, another slot hit, another flight or slot firing,
    // and ground fire instead of bullets.
    const DebriefEvent others[] = {BulletHit(0, 0, 0, 1), BulletHit(1, 1, 0, 1), BulletHit(1, 0, 1, 1),
                                   BulletHit(1, 0, 0, 0), groundFire};
    for (const DebriefEvent& other : others) {
        const auto r = read({hit, other, hit});
        ASSERT_EQ(r.HitLines.size(), 2u) << r.ReportText;
        std::vector<int> counts = r.HitCount;
        std::sort(counts.begin(), counts.end());
        EXPECT_EQ(counts, (std::vector<int>{0, 1})) << r.ReportText;
    }
}

TEST_F(Mission, HitsOfAlikeFlightsReadAsOneLine) {
    // Two flights of one squadron on the same mission: their first aircraft read alike.
    FlightTables t;
    t.Known = true;
    t.PlayerFlight = 0;
    t.PlayerSlot = 1;
    const Flight jasta{.Squadron = "Jasta 11",
                       .Mission = "Escort",
                       .AircraftCount = 2,
                       .SlotAircraft = {"Albatros DIII", "Albatros DIII"}};
    t.Flights = {jasta, jasta, jasta};
    t.FlightCount = 3;
    const auto bytes = fixtures::DebriefFile(
        {BulletHit(1, 0, 0, 0), BulletHit(2, 0, 0, 0), BulletHit(1, 1, 0, 0), BulletHit(2, 0, 0, 0)});
    std::optional<Location> last;
    const auto r = ParseDebrief(bytes, t, "Flanders", "", last);
    EXPECT_EQ(r.ReportLines, (TextLines{
                                 "Jasta 11 Escort, #1 Albatros DIII  hit by Player 3 bullet hits",
                                 "Jasta 11 Escort, #2 Albatros DIII  hit by Player 1 bullet hits",
                             }));
    EXPECT_EQ(r.HitCount, (std::vector<int>{2, 0}));
    EXPECT_EQ(r.PlayerStrikes, 4);
}

TEST(DebriefReport, CrashSentencesStandInTheOneCollation) {
    // Crashes of aircraft whose sentences begin alike byte for byte (two flights of one squadron),
    // alike but for case, or differently, over and around Lille: the report lists them as the one
    // collation of the whole lines does, equal lines in the order they happened.
    const Town& lille = TownTable("Flanders")[10];
    const auto flight = [](std::string squadron, std::string aircraft) {
        return Flight{.Squadron = std::move(squadron), .Mission = "Escort", .AircraftCount = 2,
                      .SlotAircraft = {aircraft, aircraft}};
    };
    const std::vector<std::vector<Flight>> cases = {
        {flight("Jasta 11", "Albatros DIII"), flight("Jasta 11", "Albatros DIII"), flight("Jasta 4", "Fokker DrI")},
        {flight("Jasta 11", "Albatros DIII"), flight("jasta 11", "Albatros DIII"), flight("JASTA 11", "albatros")},
        {flight("Jasta 11", "Albatros"), flight("Jasta 11", "Albatros D"), flight("Jasta 1", "Albatros")},
    };
    for (const std::vector<Flight>& flights : cases) {
        FlightTables t;
        t.Known = true;
        t.PlayerFlight = 5;
        t.Flights = flights;
        t.FlightCount = static_cast<int>(flights.size());
        std::vector<DebriefEvent> events;
        for (int i = 0; i < 60; ++i) {
            if (i % 20 == 0) events.push_back(Sample(0, 0, 0));
            const auto east = static_cast<std::uint32_t>((i * 7 % 5) * 41943);
            events.push_back(CrashAt(static_cast<std::uint32_t>(lille.X) + east, static_cast<std::uint32_t>(lille.Y),
                                     i % 3, i % 2, false));
        }
        std::optional<Location> last;
        const auto r = ParseDebrief(fixtures::DebriefFile(events), t, "Flanders", "", last);
        ASSERT_EQ(r.ReportLines.size(), 60u);
        EXPECT_TRUE(std::is_sorted(r.ReportLines.begin(), r.ReportLines.end(), CollatesBefore)) << r.ReportText;
        // The moments stand after the wounds (none) and the five lines of totals, one to a line.
        std::size_t line = 5;
        std::int64_t before = 0;
        for (std::size_t i = 0; i < r.ReportLines.size(); ++i) {
            while (!r.LineMoments[line]) ++line;
            const std::int64_t seconds = r.LineMoments[line++]->Seconds;
            if (i > 0 && r.ReportLines[i] == r.ReportLines[i - 1]) {
                EXPECT_GE(seconds, before) << r.ReportLines[i];
            }
            before = seconds;
        }
        EXPECT_NE(r.ReportLines.front(), r.ReportLines.back());
    }
}

TEST_F(Mission, CrashesArePlacedAndTheLastPlaceIsKept) {
    readMission();
    const Town& ypres = TownTable("Flanders")[5];
    const Town& lille = TownTable("Flanders")[10];
    const auto at = [](const Town& t, std::uint32_t east) {
        return CrashAt(static_cast<std::uint32_t>(t.X) + east, static_cast<std::uint32_t>(t.Y), 1, 0, false);
    };
    // Without a region the place read before stands for every crash, and is kept.
    const Town& reims = TownTable("Marne")[8];
    debrief.DebriefRegion = "";
    debrief.lastLocation = LocatePoint("Marne", reims.X, reims.Y);
    auto r = read({at(ypres, 0)});
    EXPECT_EQ(r.ReportLines.at(0),
              "56 Squadron Offensive Patrol, #1 SE5a was observed to crash at Reims at 9:5.");
    ASSERT_TRUE(debrief.lastLocation);
    EXPECT_EQ(debrief.lastLocation->Towns.size(), TownTable("Marne").size());
    // In a region each crash is placed on its own; the whole reading of the last one is kept.
    debrief.DebriefRegion = "Flanders";
    r = read({at(ypres, 0), at(lille, 50000)});
    EXPECT_EQ(
        r.ReportLines,
        (TextLines{
            "56 Squadron Offensive Patrol, #1 SE5a was observed to crash 1 mile E of Lille at 9:5 on the "
            "German.",
            "56 Squadron Offensive Patrol, #1 SE5a was observed to crash at Ypres at 9:5 on the Allied.",
        }));
    const Location& kept = debrief.lastLocation.value();
    const auto expected = LocatePoint("Flanders", lille.X + 50000, lille.Y);
    ASSERT_EQ(kept.Towns.size(), expected->Towns.size());
    EXPECT_EQ(kept.NearestTown, expected->NearestTown);
    for (std::size_t i = 0; i < kept.Towns.size(); ++i) {
        EXPECT_EQ(kept.Towns[i].Miles, expected->Towns[i].Miles) << i;
        EXPECT_EQ(kept.Towns[i].Direction, expected->Towns[i].Direction) << i;
    }
}

TEST_F(Mission, CrashFileLayout) {
    readMission();
    debrief.DebriefRegion = "Marne"; // no front line: the sentence ends with the time
    const Town& reims = TownTable("Marne")[8];
    std::vector<DebriefEvent> events;
    for (int i = 0; i < 13 * 12; ++i) events.push_back(Sample(reims.X, reims.Y, 60000, 0, 1));
    events.push_back(BulletHit(1, 0, 0, 1));
    events.push_back(BulletHit(0, 1, 1, 1));
    events.push_back(BulletHit(0, 1, 1, 1));
    events.push_back({.Event = 2});
    events.push_back(CrashAt(reims.X, reims.Y, 1, 0, false));
    events.push_back({.Event = 4});
    sim.write("debrief.dat", fixtures::DebriefFile(events));
    ASSERT_EQ(ReadDebrief(app, debrief), DebriefOutcome::Read);
    const std::string expected =
        "At 9:18 Richter  Wounded\r\n"
        "At 9:18 Richter  Died \r\n"
        "______________________________\r\n"
        "Total mission time : 13 min\r\n"
        "No. of bullet strikes on aircraft/ground targets: 1\r\n"
        "No. of bullet strikes on own aircraft: 2\r\n"
        "______________________________\r\n"
        "56 Squadron Offensive Patrol, #1 SE5a  hit by Player 1 bullet hits \r\n"
        "56 Squadron Offensive Patrol, #1 SE5a was observed to crash at Reims at 9:18. \r\n"
        "\r\n"
        "Player  hit by 56 Squadron Offensive Patrol, #2 Sopwith Camel 2 bullet hits \r\n";
    EXPECT_EQ(sim.read("vovevir/crash.txt"), expected);
    EXPECT_EQ(debrief.results.ReportText, expected);
}

TEST_F(Mission, SavedCopiesKeepTheirStartWhileTheyAreAsSaved) {
    sim.write("vovevir/maps/one.dat", std::string(60, '\0'));
    sim.write("vovevir/maps/two.dat", std::string(90, '\0'));
    EXPECT_FALSE(SavedStart("maps\\one.dat")); // nothing recorded
    ASSERT_TRUE(RecordSavedStart("maps\\one.dat", Clock{9, 5}));
    ASSERT_TRUE(RecordSavedStart("maps\\two.dat", Clock{21, 16}));
    EXPECT_EQ(sim.read("vovevir/maps/debtimes.txt"), "60 9:05 one.dat\r\n90 21:16 two.dat\r\n");
    const auto one = SavedStart("maps\\ONE.DAT");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->Hour, 9);
    EXPECT_EQ(one->Minute, 5);
    // Replaced by another file of the name: its start is not known.
    sim.write("vovevir/maps/two.dat", std::string(120, '\0'));
    EXPECT_FALSE(SavedStart("maps\\two.dat"));
    // Saved again without a known start: forgotten; lines of another form are passed over.
    ASSERT_TRUE(RecordSavedStart("maps\\one.dat", std::nullopt));
    EXPECT_FALSE(SavedStart("maps\\one.dat"));
    sim.write("vovevir/maps/debtimes.txt", std::string("garbage\r\n120 x:05 two.dat\r\n120 7:61 two.dat\r\n"));
    EXPECT_FALSE(SavedStart("maps\\two.dat"));
    EXPECT_FALSE(SavedStart("maps\\missing.dat"));
}

TEST(DebriefTextLines, LinesArePiecesOfTheirTextAndComparedByWhatTheySay) {
    // Lines within a report: the rule and the blank lines around them are no lines of their own.
    const TextLines lines("rule\r\nfirst \r\n\r\nsecond \r\n", {{6, 5}, {16, 6}, {16, 0}});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "first");
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(std::vector<std::string_view>(lines.begin(), lines.end()),
              (std::vector<std::string_view>{"first", "second", ""}));
    EXPECT_EQ(lines, (TextLines{"first", "second", ""})); // the same lines, wherever they lie
    EXPECT_NE(lines, (TextLines{"first", "second"}));
    EXPECT_THROW((void)lines.at(3), std::out_of_range);
    // A piece said to lie beyond the text is cut to it, not read past its end.
    const TextLines cut("abc", {{1, 9}, {7, 2}});
    EXPECT_EQ(cut, (TextLines{"bc", ""}));
}

TEST(DebriefCollation, IgnoresCaseAndKeepsEqualLinesTogether) {
    EXPECT_TRUE(CollatesBefore("apple", "Banana"));
    EXPECT_TRUE(CollatesBefore("Ypres", "ypres")); // alike without case: by bytes, so always the same way
    EXPECT_TRUE(CollatesBefore("Player ", "Player, #1"));
    std::vector<std::string> list = {"b", "A", "a", "B", "c", "a", "b"};
    SortLines(list);
    EXPECT_EQ(list, (std::vector<std::string>{"A", "a", "a", "B", "b", "b", "c"}));
    // Lines of many lengths, an empty one too, stand as the collation orders them.
    std::vector<std::string> lines = {
        "Player, #1",          "",         "player", "PLAYER ", "Jasta 11 Escort",
        "Jasta 11 Escort, #2", "jasta 11", "b",      "Ypres",   "ypres"};
    std::vector<std::string> expected = lines;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const std::string& a, const std::string& b) { return CollatesBefore(a, b); });
    SortLines(lines);
    EXPECT_EQ(lines, expected);
}

TEST(DebriefReadout, TimeAndAltitudeUnderThePointer) {
    EXPECT_EQ(ReadoutFeet(0), 16100);
    EXPECT_EQ(ReadoutFeet(145), 0);
    EXPECT_EQ(ReadoutFeet(72), 8100); // 8111.0 feet
    EXPECT_EQ(ReadoutFeet(1), 15900); // 16000.1 feet
    EXPECT_EQ(ReadoutMinutes(0, 61), 0);
    EXPECT_EQ(ReadoutMinutes(583, 61), 61);
    DebriefResults r;
    EXPECT_FALSE(TrackAt(r, 10));
    r.Samples = {{10000, 4194303, 0}, {20000, 0, 0}, {30000, 0, 0}};
    EXPECT_DOUBLE_EQ(TrackAt(r, 0)->X, PixelX(10000));
    EXPECT_DOUBLE_EQ(TrackAt(r, 0)->Y, 0); // the top of the map
    EXPECT_DOUBLE_EQ(TrackAt(r, 388)->X, PixelX(20000));
    EXPECT_DOUBLE_EQ(TrackAt(r, 388)->Y, MapSize);
    EXPECT_DOUBLE_EQ(TrackAt(r, 389)->X, PixelX(30000)); // 389 x 3 / 583 is just over 2
    EXPECT_DOUBLE_EQ(TrackAt(r, 900)->X, PixelX(30000));
}

} // namespace
} // namespace vv::debrief
