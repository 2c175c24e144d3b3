// The player's track moment by moment: the timeline's readout, the graph's cursors, the track as
// CSV, and the moments of the report's lines.

#include <gtest/gtest.h>

#include "debrief/DebriefReader.h"
#include "debrief/SavedStarts.h"
#include "debrief/Timeline.h"
#include "fixtures/DebriefFixtures.h"
#include "model/Files.h"
#include "model/TestSupport.h"

#include <filesystem>

namespace vv::debrief {
namespace {

FlightTables startingAt(int hour, int minute) {
    FlightTables t;
    t.MissionStartHour = hour;
    t.MissionStartMinute = minute;
    return t;
}

// Ypres is at (2160977, 3173081) in Flanders, on the Allied side of the front.
constexpr std::uint32_t ypresX = 2160977, ypresY = 3173081, mile = 41943;

// Splits at CR LF. Text left behind the last one is not returned but fails the check, so a missing
// final line end is noticed; empty text passes and gives no lines.
std::vector<std::string> crLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    EXPECT_EQ(at, text.size()) << "every line ends in CR LF";
    return lines;
}

TEST(Timeline, AltitudeIsInWholeHundredsOfTheGraphsFeet) {
    // 150000 units are the top of the graph's scale, 16,111 feet.
    const struct {
        // 150000 units are 16111 feet, cut down to hundreds: 931 units fall just short of 100 feet
        // and give 0, 932 make 100.1 and give 100. The largest value times 16111 is about 270
        // thousand million, beyond 32 bits, hence the 64-bit type.
        std::int64_t units;
        int feet;
    } cases[] = {{0, 0},          {931, 0},        {932, 100},      {75000, 8000},
                 {115000, 12300}, {150000, 16100}, {300000, 32200}, {16777215, 1801900}};
    for (const auto& c : cases) EXPECT_EQ(AltitudeFeet(c.units), c.feet) << c.units;
}

TEST(Timeline, PositionLiesOnTheLineBetweenSamplesAndStaysAtTheLastAfterIt) {
    const std::vector<TrackSample> samples{{1000, 2000, 50000}, {1010, 1990, 50003}, {1500, 1500, 40000}};
    // Three samples of five seconds make 15 seconds, as the last one counts for its full five.
    EXPECT_EQ(MissionSeconds(samples), 15);
    const struct {
        std::int64_t seconds;
        // Second 7 is two fifths of the way from the second sample to the third: x is 1010 + 490 *
        // 2 / 5 = 1206, and the altitude 50003 - 4001.2 is cut to 46001. Seconds outside the
        // flight are brought back to 0 or 15; from 10 on the position no longer changes.
        std::int64_t x, y, altitude, at;
    } cases[] = {
        {-3, 1000, 2000, 50000, 0},  {0, 1000, 2000, 50000, 0},   {1, 1002, 1998, 50000, 1},
        {4, 1008, 1992, 50002, 4},   {5, 1010, 1990, 50003, 5},   {7, 1206, 1794, 46001, 7},
        {10, 1500, 1500, 40000, 10}, {15, 1500, 1500, 40000, 15}, {99, 1500, 1500, 40000, 15},
    };
    for (const auto& c : cases) {
        const auto p = PositionAt(samples, c.seconds);
        ASSERT_TRUE(p) << c.seconds;
        EXPECT_EQ(p->Seconds, c.at) << c.seconds;
        EXPECT_EQ(p->X, c.x) << c.seconds;
        EXPECT_EQ(p->Y, c.y) << c.seconds; // a descent rounds down too
        EXPECT_EQ(p->Altitude, c.altitude) << c.seconds;
    }
    EXPECT_FALSE(PositionAt({}, 0));
}

TEST(Timeline, ReadoutGivesClockAltitudePlaceAndSide) {
    const FlightTables nine = startingAt(9, 0);
    // 366 seconds after nine are 9:06:06, shown without the seconds; mile is the number of map
    // units to a mile, so this point is three miles east.
    const TrackPoint east{366, ypresX + 3 * mile, ypresY, 115000};
    EXPECT_EQ(MomentText(nine, "Flanders", east), "9:06  12300 ft  3 miles E of Ypres  Allied");
    const TrackPoint at{59, ypresX, ypresY, 0};
    EXPECT_EQ(MomentText(startingAt(23, 59), "Flanders", at), "23:59  0 ft  At Ypres  Allied");
    // Alsace has no front line; an unknown region has no towns.
    EXPECT_EQ(MomentText(nine, "Alsace", {0, 2498345, 2334220 + mile, 150000}),
              "9:00  16100 ft  1 mile N of St Die");
    EXPECT_EQ(MomentText(nine, "", east), "9:06  12300 ft");
    // Hours run on past midnight as the report's do.
    EXPECT_EQ(HourMinuteText(MomentClock(startingAt(23, 58), 125)), "24:00");
}

TEST(Timeline, HighestIsTheFirstOfTheHighestSamples) {
    const std::vector<TrackSample> samples{{0, 0, 1000}, {0, 0, 115000}, {0, 0, 90000}, {0, 0, 115000}};
    // Samples 1 and 3 are equally high and the first wins; at five seconds after 9:05 the clock
    // still reads 9:05.
    EXPECT_EQ(HighestSample(samples), 1u);
    EXPECT_EQ(HighestText(startingAt(9, 5), samples), "Highest: 12300 ft at 9:05");
    EXPECT_EQ(HighestText(startingAt(9, 5), {}), "Highest: none");
}

TEST(Timeline, CursorsGiveMinutesClimbAndRateFromAToB) {
    // Samples every 5 seconds; sample k at 9:00 + 5k seconds.
    std::vector<TrackSample> samples(400, TrackSample{0, 0, 0});
    samples[12].Altitude = 75500;   // 9:01, 8100 ft
    samples[180].Altitude = 115000; // 9:15, 12300 ft
    samples[181].Altitude = 115000;
    samples[190].Altitude = 75500; // 9:15:50, 8100 ft
    const FlightTables nine = startingAt(9, 0);
    // From 12 to 180 are 168 samples, 840 seconds or 14 minutes; 12300 - 8100 feet is 4200, and
    // 4200 / 14 gives 300 a minute. From 180 to 190 are 50 seconds, which show as 0 minutes while
    // the rate still uses them: -4200 * 60 / 50 = -5040. The rate is taken from the rounded feet,
    // and two cursors on one sample, with no time between them, give +0.
    const struct {
        std::optional<std::size_t> a, b;
        const char* text;
    } cases[] = {
        {std::nullopt, std::nullopt, ""},
        {12, std::nullopt, "A 9:01 8100 ft"},
        {std::nullopt, 180, "B 9:15 12300 ft"},
        {12, 180, "A 9:01 8100 ft, B 9:15 12300 ft: 14 min, +4200 ft, +300 ft/min"},
        // B before A: the change is still from A to B, the rate that of the flight between them.
        {180, 12, "A 9:15 12300 ft, B 9:01 8100 ft: 14 min, -4200 ft, +300 ft/min"},
        {180, 190, "A 9:15 12300 ft, B 9:15 8100 ft: 0 min, -4200 ft, -5040 ft/min"},
        {180, 181, "A 9:15 12300 ft, B 9:15 12300 ft: 0 min, +0 ft, +0 ft/min"},
        {180, 180, "A 9:15 12300 ft, B 9:15 12300 ft: 0 min, +0 ft, +0 ft/min"},
        // A cursor left from an earlier reading with more samples is not shown.
        {12, 999, "A 9:01 8100 ft"},
    };
    for (const auto& c : cases) EXPECT_EQ(CursorText(nine, samples, c.a, c.b), c.text);
}

TEST(Timeline, GraphColumnsFindTheSampleDrawnThere) {
    // 888 samples share 583 columns: column 2 gives 3.04 and so sample 3, column 582 gives 886.5
    // and sample 886. Columns left of the graph give the first sample and those past its end the
    // last, 887; without samples there is no answer.
    const std::vector<TrackSample> samples(888);
    EXPECT_EQ(SampleAtColumn(samples, -5), 0u);
    EXPECT_EQ(SampleAtColumn(samples, 0), 0u);
    EXPECT_EQ(SampleAtColumn(samples, 1), 1u); // 888 / 583 = 1.52
    EXPECT_EQ(SampleAtColumn(samples, 2), 3u);
    EXPECT_EQ(SampleAtColumn(samples, 582), 886u);
    EXPECT_EQ(SampleAtColumn(samples, 584), 887u);
    EXPECT_FALSE(SampleAtColumn({}, 10));
}

TEST(Timeline, TrackCsvHasAHeaderAndOneLinePerSample) {
    const std::vector<TrackSample> samples{
        {ypresX, ypresY, 0}, {ypresX + 3 * mile, ypresY, 115000}, {4194303, 4194303, 16777215}};
    const std::vector<std::string> lines = crLfLines(TrackCsv(startingAt(9, 59), "Flanders", samples));
    ASSERT_EQ(lines.size(), samples.size() + 1);
    EXPECT_EQ(lines[0], "clock,seconds,x,y,altitude_ft,place,side");
    EXPECT_EQ(lines[1], "9:59,0,2160977,3173081,0,At Ypres,Allied");
    // 3 * 41943 added to 2160977 is 2286806. The clock still reads 9:59 at five seconds, so the
    // seconds column is what tells the rows apart in time.
    EXPECT_EQ(lines[2], "9:59,5,2286806,3173081,12300,3 miles E of Ypres,Allied");
    // North of the front line there is no side.
    EXPECT_EQ(lines[3].substr(0, 32), "9:59,10,4194303,4194303,1801900,");
    EXPECT_EQ(lines[3].back(), ',');
    EXPECT_EQ(crLfLines(TrackCsv(startingAt(9, 59), "", {})).size(), 1u);
}

TEST(Timeline, OverlaysAreReadFromSavedDebriefsAndKnowTheStartOnlyOfTheLiveMission) {
    test::SimulatorFolder sim;
    std::vector<fixtures::DebriefEvent> flown;
    for (int i = 0; i < 5; ++i) flown.push_back(fixtures::Sample(1000000 + 1000 * i, 2000000, 60000));
    // copy.dat gets the same bytes as the live file, and so is taken for the live mission and
    // given its start; older.dat, one sample shorter, counts as another.
    const fixtures::Bytes live = fixtures::DebriefFile(flown);
    sim.write("debrief.dat", live);
    sim.write("vovevir/maps/copy.dat", live);
    flown.pop_back();
    sim.write("vovevir/maps/older.dat", fixtures::DebriefFile(flown));
    fixtures::Bytes cut = fixtures::DebriefFile(flown);
    // Seven bytes off the end break the last record, so three of the four samples are left to
    // read.
    cut.resize(cut.size() - 7); // saved while the simulator was still writing
    sim.write("vovevir/maps/cut.dat", cut);
    sim.write("vovevir/maps/tiny.dat", std::string(29, 'x'));
    sim.write("vovevir/maps/empty.dat", fixtures::DebriefFile({fixtures::CrashAt(1, 2, 1, 0, false)}));
    sim.write("vovevir/maps/huge.dat", std::string()); // made sparse below
    std::filesystem::resize_file(sim.program() / "maps" / "huge.dat", files::DefaultReadLimit + 30);

    const Clock start{11, 30};
    const struct {
        const char* file;
        std::size_t samples; // 0: refused
        bool knowsStart;
        const char* message;
    } cases[] = {
        {"maps\\copy.dat", 5, true, ""},
        {"maps\\older.dat", 4, false, ""},
        {"maps\\cut.dat", 3, false, ""},
        {"maps\\tiny.dat", 0, false, " is not a debrief data file."},
        {"maps\\missing.dat", 0, false, " is not a debrief data file."},
        {"maps\\empty.dat", 0, false, " holds no flight path of the player."},
        {"maps\\huge.dat", 0, false, "far more than a file of its kind can be"},
    };
    for (const auto& c : cases) {
        // One call covers both outcomes: a track with its samples and legend, or no track and a
        // message that says why.
        const OverlayReading r = ReadOverlay(c.file, "name.dat", "..\\debrief.dat", start);
        EXPECT_EQ(r.Track.has_value(), c.samples > 0) << c.file;
        if (r.Track) {
            EXPECT_EQ(r.Track->Samples.size(), c.samples) << c.file;
            EXPECT_EQ(r.Track->Start.has_value(), c.knowsStart) << c.file;
            EXPECT_EQ(LegendText(*r.Track), c.knowsStart ? "name.dat  11:30" : "name.dat  start unknown");
        } else {
            EXPECT_NE(r.Message.find(c.message), std::string::npos) << c.file << ": " << r.Message;
        }
    }
    // Without a mission file no start is known, not even of the live mission.
    EXPECT_FALSE(ReadOverlay("maps\\copy.dat", "copy.dat", "..\\debrief.dat", std::nullopt).Track->Start);
    // A copy the program saved has the start it recorded there, whatever is shown now.
    ASSERT_TRUE(RecordSavedStart("maps\\older.dat", Clock{9, 5}));
    // The recorded start, 9:05, wins over the 11:30 passed in.
    const OverlayReading saved = ReadOverlay("maps\\older.dat", "older.dat", "..\\debrief.dat", start);
    ASSERT_TRUE(saved.Track);
    EXPECT_EQ(LegendText(*saved.Track), "older.dat  9:05");
}

TEST(Timeline, ReportLinesKnowWhenAndWhereTheirEventHappened) {
    using fixtures::Sample;
    std::vector<fixtures::DebriefEvent> e;
    for (int i = 0; i < 30; ++i) e.push_back(Sample(1000000 + 1000 * i, 1000000, 50000));
    // A moment is the number of samples before the event times five seconds. The hit has three
    // before it, 15 seconds; the crash at index 8 has seven, as the hit takes one place, so 35;
    // the last event follows all 30, so 150.
    e.insert(e.begin() + 3, fixtures::BulletHit(1, 0, 0, 0)); // after 3 samples: 15 s
    e.insert(e.begin() + 8, fixtures::CrashAt(2000000, 2100000, 1, 0, false));
    e.insert(e.begin() + 20, fixtures::BulletHit(1, 0, 0, 0)); // the same hit again, later
    e.push_back({.Event = 2, .X = 1234, .Y = 5678});
    std::optional<Location> last;
    const DebriefResults r =
        ParseDebrief(fixtures::DebriefFile(e), {}, "Flanders", "Richter ", last);
    const std::vector<std::string> lines = crLfLines(r.ReportText);
    // LineMoments runs parallel to the report's lines, with an empty entry for a line that has no
    // moment, so the two can be walked by one index.
    ASSERT_EQ(r.LineMoments.size(), lines.size());
    int told = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& m = r.LineMoments[i];
        if (lines[i].rfind("At ", 0) == 0) {
            ASSERT_TRUE(m) << lines[i];
            EXPECT_EQ(m->Seconds, 150);
            EXPECT_EQ(m->X, 1234u);
            ++told;
        } else if (lines[i].find("was observed to crash") != std::string::npos) {
            ASSERT_TRUE(m) << lines[i];
            EXPECT_EQ(m->Seconds, 35);
            EXPECT_EQ(m->Y, 2100000u);
            ++told;
        } else if (lines[i].find("2 bullet hits") != std::string::npos) {
            ASSERT_TRUE(m) << lines[i];
            EXPECT_EQ(m->Seconds, 15); // the first of the two
            ++told;
        } else {
            EXPECT_FALSE(m) << lines[i];
        }
    }
    // Without this count the test would pass even if a line it looks for were missing from the
    // report.
    EXPECT_EQ(told, 3);
    EXPECT_EQ(r.Samples.size(), 30u);
    EXPECT_EQ(r.Samples[29].X, 1029000u);
}

TEST(Timeline, EqualReportLinesKeepTheirMomentsInFileOrder) {
    using fixtures::Sample;
    std::vector<fixtures::DebriefEvent> e;
    for (int i = 0; i < 10; ++i) e.push_back(Sample(1000000 + 1000 * i, 1000000, 50000));
    // Two crashes of the same aircraft a few units apart in one sample read alike; a crash of
    // another slot between them sorts elsewhere.
    e.insert(e.begin() + 4, fixtures::CrashAt(2000010, 2100000, 1, 2, false));
    // Each insert at the same place pushes the earlier ones back, so the file holds x 2000005,
    // 2000000 and 2000010 in that order. The report puts slot 0 first, and the two like lines must
    // keep the order of the file.
    e.insert(e.begin() + 4, fixtures::CrashAt(2000000, 2100000, 0, 2, false));
    e.insert(e.begin() + 4, fixtures::CrashAt(2000005, 2100000, 1, 2, false));
    std::optional<Location> last;
    const DebriefResults r = ParseDebrief(fixtures::DebriefFile(e), {}, "Flanders", "", last);
    const std::vector<std::string> lines = crLfLines(r.ReportText);
    ASSERT_EQ(r.LineMoments.size(), lines.size());
    std::vector<std::pair<std::string, std::uint32_t>> crashes;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find("was observed to crash") != std::string::npos) {
            ASSERT_TRUE(r.LineMoments[i]) << lines[i];
            crashes.emplace_back(lines[i], r.LineMoments[i]->X);
        }
    ASSERT_EQ(crashes.size(), 3u);
    // The two lines have to read exactly alike for the test to mean something: a swap of their
    // moments then cannot be seen in the text, just in the x values below.
    ASSERT_EQ(crashes[1].first, crashes[2].first) << crashes[1].first;
    ASSERT_NE(crashes[0].first, crashes[1].first);
    EXPECT_EQ(crashes[0].second, 2000000u);
    EXPECT_EQ(crashes[1].second, 2000005u);
    EXPECT_EQ(crashes[2].second, 2000010u);
}

} // namespace
} // namespace vv::debrief
