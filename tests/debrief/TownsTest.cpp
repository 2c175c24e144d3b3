#include <gtest/gtest.h>

#include <cmath>

#include "debrief/Towns.h"

namespace vv::debrief {
namespace {

TEST(Towns, TablesHoldEveryTownInOrder) {
    EXPECT_EQ(TownTable("Alsace").size(), 17u);
    EXPECT_EQ(TownTable("Flanders").size(), 26u);
    EXPECT_EQ(TownTable("Marne").size(), 17u);
    EXPECT_EQ(TownTable("Verdun").size(), 11u);
    EXPECT_TRUE(TownTable("Picardy").empty());
    EXPECT_EQ(TownTable("Flanders")[5].Name, "Ypres");
    EXPECT_EQ(TownTable("Verdun")[10].Name, "St Dizier");
    // The same name stands at different places in different regions.
    EXPECT_NE(TownTable("Alsace")[9].X, TownTable("Verdun")[7].X); // Toul
}

TEST(Towns, EveryTownLandsOnItsMapPixel) {
    // The map pixels of the town tables are the world positions rounded (first and last of each table).
    struct Case {
        const char* region;
        std::size_t town;
        int x, y;
    } cases[] = {{"Alsace", 0, 274, 204},    {"Alsace", 16, 264, 412}, {"Flanders", 0, 30, 84},
                 {"Flanders", 25, 346, 443}, {"Marne", 12, 398, 307},  {"Verdun", 0, 180, 32}};
    for (const Case& c : cases) {
        const Town& t = TownTable(c.region)[c.town];
        EXPECT_EQ(std::lround(PixelX(t.X)), c.x) << t.Name;
        EXPECT_EQ(std::lround(PixelY(t.Y)), c.y) << t.Name;
    }
}

TEST(Towns, PointOnATownIsZeroMilesEast) {
    const Town& lille = TownTable("Flanders")[10];
    const auto where = LocatePoint("Flanders", lille.X, lille.Y);
    ASSERT_TRUE(where);
    EXPECT_EQ(where->Towns[10].Miles, 0);
    EXPECT_EQ(where->Towns[10].Direction, "E");
    EXPECT_EQ(where->NearestTown, 10u);
    EXPECT_EQ(ReadoutText(*where), " At Lille");
    EXPECT_EQ(CrashPlaceText(*where), "at Lille");
}

TEST(Towns, WholeMilesAndTheirTexts) {
    const Town& ypres = TownTable("Flanders")[5];
    struct Case {
        double dx, dy;
        int miles;
        const char* readout;
    } cases[] = {
        {41942, 0, 0, " At Ypres"},
        {41943, 0, 1, "1 mile E of Ypres"},
        {0, -83886, 2, "2 miles S of Ypres"},
    };
    for (const Case& c : cases) {
        const auto where = LocatePoint("Flanders", ypres.X + c.dx, ypres.Y + c.dy);
        ASSERT_TRUE(where);
        EXPECT_EQ(where->Towns[5].Miles, c.miles);
        EXPECT_EQ(ReadoutText(*where), c.readout);
    }
}

TEST(Towns, CompassBordersGoToTheEastWestAxis) {
    const double t225 = std::tan(22.5 * std::atan(1.0) * 4 / 180);
    const double t675 = std::tan(67.5 * std::atan(1.0) * 4 / 180);
    struct Case {
        double dx, dy;
        const char* word;
    } cases[] = {
        {100, 0, "E"},
        {0, 100, "N"},
        {0, -100, "S"},
        {-100, 0, "W"},
        {100, 100, "NE"},
        {100, -100, "SE"},
        {-100, -100, "SW"},
        {-100, 100, "NW"},
        {1000, 1000 * t225 * 0.999, "E"},
        {1000, 1000 * t225 * 1.001, "NE"},
        {1000, 1000 * t675 * 0.999, "NE"},
        {1000, 1000 * t675 * 1.001, "N"},
        {-1000, -1000 * t225 * 1.001, "SW"},
        {-1000, 1000 * t675 * 1.001, "N"},
    };
    for (const Case& c : cases) EXPECT_EQ(CompassWord(c.dx, c.dy), c.word) << c.dx << "," << c.dy;
}

TEST(Towns, TiesGoToTheEarlierTown) {
    // 23 whole miles from both Montmedy and Thionville (a little nearer to Thionville), further from
    // every other town.
    const auto where = LocatePoint("Verdun", 2627000, 4067000);
    ASSERT_TRUE(where);
    ASSERT_EQ(where->Towns[0].Miles, where->Towns[1].Miles);
    EXPECT_EQ(where->Towns[where->NearestTown].Name, "Montmedy");
    EXPECT_FALSE(LocatePoint("Somme", 0, 0));
}

TEST(Towns, NearestTownAloneReadsAsTheWholeReading) {
    // Over every region's map, and on the Verdun tie, the nearest town alone gives what the whole
    // reading says of its nearest town.
    std::vector<WorldPoint> points = {{2627000, 4067000}};
    for (int px = 0; px <= MapSize; px += 23)
        for (int py = 0; py <= MapSize; py += 23)
            points.push_back({static_cast<double>(WorldX(px)), static_cast<double>(WorldY(py))});
    for (std::string_view region : RegionNames)
        for (const WorldPoint& p : points) {
            const auto whole = LocatePoint(region, p.X, p.Y);
            const auto nearest = LocateNearest(region, p.X, p.Y);
            ASSERT_TRUE(whole && nearest);
            const TownReading& expected = whole->Towns[whole->NearestTown];
            EXPECT_EQ(nearest->Name, expected.Name) << region << " " << p.X << "," << p.Y;
            EXPECT_EQ(nearest->Miles, expected.Miles);
            EXPECT_EQ(nearest->Direction, expected.Direction);
            EXPECT_EQ(nearest->FrontSide, whole->FrontSide);
            std::string place;
            AppendCrashPlaceText(place, *nearest);
            EXPECT_EQ(place, CrashPlaceText(*whole));
        }
    EXPECT_FALSE(LocateNearest("Somme", 0, 0));
}

TEST(Towns, FlandersFrontSides) {
    struct Case {
        double x, y;
        const char* side;
    } cases[] = {
        {2215685, 0, "Allied"},       {2215686, 0, "German"}, // the southern edge is on the first segment
        {1000000, 2000000, "Allied"}, {3000000, 2000000, "German"},
        {2416282, 3145727, "Allied"}, {2416283, 3145727, "German"}, // level with a vertex: the segment above
        {2000000, 3701928, ""},       {3000000, 4000000, ""},       // north of the line
    };
    for (const Case& c : cases) EXPECT_EQ(FrontSideAt(c.x, c.y), c.side) << c.x << "," << c.y;
    EXPECT_EQ(LocatePoint("Marne", 1000000, 2000000)->FrontSide, "");
    EXPECT_EQ(LocatePoint("Flanders", 1000000, 2000000)->FrontSide, "Allied");
}

TEST(Towns, PixelAndWorldRoundTrip) {
    EXPECT_EQ(WorldX(0), 0);
    EXPECT_EQ(WorldY(0), 4194303);
    EXPECT_EQ(WorldX(460), 4194303);
    EXPECT_EQ(WorldY(460), 0);
    // A town's pixel read back lands within a pixel of the town.
    const Town& arras = TownTable("Flanders")[17];
    EXPECT_LE(std::abs(WorldX(std::floor(PixelX(arras.X))) - arras.X), 9119);
}

TEST(Towns, ClockTimeDoesNotPadOrWrap) {
    EXPECT_EQ(ClockText(ClockTime(9, 5, 61)), "10:6");
    EXPECT_EQ(PaddedClockText(9, 5), "09:05");
    EXPECT_EQ(ClockText(ClockTime(23, 30, 45)), "24:15");
    EXPECT_EQ(ClockText(ClockTime(10, 0, 0)), "10:0");
}

} // namespace
} // namespace vv::debrief
