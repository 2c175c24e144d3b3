#include <gtest/gtest.h>

#include <cmath>

#include "debrief/Towns.h"

namespace vv::debrief {
namespace {

TEST(Towns, TablesHoldEveryTownInOrder) {
    // Each region's first and last town, at the places its table gives them.
    struct Case {
        const char* region;
        std::size_t index;
        const char* name;
        std::int64_t x, y;
    } cases[] = {
        {"Alsace", 0, "St Die", 2498345, 2334220},     {"Alsace", 7, "Luneville", 1559186, 3163963},
        {"Alsace", 16, "Belfort", 2407165, 437666},    {"Flanders", 0, "Calais", 273541, 3428386},
        {"Flanders", 5, "Ypres", 2160977, 3173081},    {"Flanders", 25, "St Quentin", 3154845, 155006},
        {"Marne", 0, "St Quentin", 1331235, 4048414},
    };
    for (const Case& c : cases) {
        const auto& table = TownTable(c.region);
        ASSERT_LT(c.index, table.size()) << c.region;
        EXPECT_EQ(table[c.index].Name, std::string_view(c.name)) << c.region << " " << c.index;
        EXPECT_EQ(table[c.index].X, c.x) << c.name;
        EXPECT_EQ(table[c.index].Y, c.y) << c.name;
    }
    // The last entries: nothing follows them.
    EXPECT_EQ(TownTable("Alsace").back().Name, "Belfort");
    EXPECT_EQ(TownTable("Flanders").back().Name, "St Quentin");
    EXPECT_EQ(TownTable("Verdun").back().Name, "St Dizier");
    EXPECT_TRUE(TownTable("Picardy").empty());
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
        std::int64_t dx, dy;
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

TEST(Towns, WholeMilesAreExactInEveryDirectionFromEveryTown) {
    // k x 41943 units is k miles, one unit less is k - 1, straight along each axis (where the square
    // of the distance has an exact root) and on the diagonal a unit inside and outside k miles.
    struct Direction {
        int dx, dy;
        const char* word;
    } directions[] = {{0, 1, "N"}, {1, 0, "E"}, {0, -1, "S"}, {-1, 0, "W"}};
    for (std::string_view region : RegionNames) {
        const auto towns = TownTable(region);
        for (std::size_t i = 0; i < towns.size(); ++i)
            for (const Direction& d : directions)
                for (std::int64_t k = 1; k <= 30; ++k) {
                    const std::int64_t units = k * 41943;
                    const std::int64_t x = towns[i].X + d.dx * units, y = towns[i].Y + d.dy * units;
                    if (x < 0 || y < 0 || x > 4194303 || y > 4194303) continue;
                    const auto at = LocatePoint(region, x, y);
                    const auto inside = LocatePoint(region, x - d.dx, y - d.dy);
                    ASSERT_TRUE(at && inside);
                    EXPECT_EQ(at->Towns[i].Miles, k) << region << " " << towns[i].Name << " " << d.word;
                    EXPECT_EQ(at->Towns[i].Direction, d.word) << region << " " << towns[i].Name;
                    EXPECT_EQ(inside->Towns[i].Miles, k - 1) << region << " " << towns[i].Name << " " << d.word;
                }
    }
    // On the diagonal: 3 miles is 125829 units; (88974, 88974) is 125828.2 units away, (88975, 88975)
    // 125829.7.
    const Town& verdun = TownTable("Verdun")[3];
    EXPECT_EQ(LocatePoint("Verdun", verdun.X + 88974, verdun.Y + 88974)->Towns[3].Miles, 2);
    EXPECT_EQ(LocatePoint("Verdun", verdun.X + 88975, verdun.Y + 88975)->Towns[3].Miles, 3);
}

TEST(Towns, CompassBordersLieAt22AndAHalfAnd67AndAHalfDegrees) {
    // tan 22.5 = 0.41421356..., tan 67.5 = 2.41421356...: the whole units either side of each border.
    struct Case {
        std::int64_t dx, dy;
        const char* word;
    } cases[] = {
        {100, 0, "E"},           {0, 100, "N"},           {0, -100, "S"},          {-100, 0, "W"},
        {100, 100, "NE"},        {100, -100, "SE"},       {-100, -100, "SW"},      {-100, 100, "NW"},
        {0, 1, "NE"},            {0, 3, "N"}, // dx = 0 counts as 1
        {100000, 41421, "E"},    {100000, 41422, "NE"},   {100000, 241421, "NE"},  {100000, 241422, "N"},
        {-100000, -41421, "W"},  {-100000, -41422, "SW"}, {-100000, 241422, "N"},  {100000, -241421, "SE"},
        {4194303, 1737337, "E"}, {4194303, 1737338, "NE"},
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
    std::vector<std::pair<std::int64_t, std::int64_t>> points = {{2627000, 4067000}};
    for (int px = 0; px <= MapSize; px += 23)
        for (int py = 0; py <= MapSize; py += 23)
            points.push_back({WorldX(px), WorldY(py)});
    // Either side of the borders of the parts of the map that look at a few towns only, and off
    // the map, where a record's three bytes can also lie.
    for (std::int64_t x = 65535; x < 4194304; x += 7 * 65536)
        for (std::int64_t y = 65535; y < 4194304; y += 5 * 65536)
            for (const std::int64_t dx : {0, 1})
                for (const std::int64_t dy : {0, 1}) points.push_back({x + dx, y + dy});
    for (const std::int64_t off : {-1, 4194304, 16777215})
        for (const std::int64_t along : {0, 2000000, 4194303}) {
            points.push_back({off, along});
            points.push_back({along, off});
        }
    for (std::string_view region : RegionNames)
        for (const auto& [x, y] : points) {
            const auto whole = LocatePoint(region, x, y);
            const auto nearest = LocateNearest(region, x, y);
            ASSERT_TRUE(whole && nearest);
            const TownReading& expected = whole->Towns[whole->NearestTown];
            EXPECT_EQ(nearest->Name, expected.Name) << region << " " << x << "," << y;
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

TEST(Towns, WorldFromPixelIsExact) {
    EXPECT_EQ(WorldX(0), 0);
    EXPECT_EQ(WorldY(0), 4194303);
    EXPECT_EQ(WorldX(460), 4194303);
    EXPECT_EQ(WorldY(460), 0);
    // Douai's row: 4194303 x 180 / 460 is 1641249 exactly (a double made it 1641248).
    EXPECT_EQ(WorldY(280), 1641249);
    // Every pixel of the map against the formula in exact fractions: the whole part of
    // 4194303 x / 460 is the largest X with 460 X <= 4194303 x.
    for (std::int64_t p = 0; p <= MapSize; ++p) {
        const std::int64_t x = WorldX(p), y = WorldY(p);
        EXPECT_TRUE(460 * x <= 4194303 * p && 460 * (x + 1) > 4194303 * p) << p;
        EXPECT_TRUE(460 * y <= 4194303 * (460 - p) && 460 * (y + 1) > 4194303 * (460 - p)) << p;
    }
    // A town's pixel read back lands within a pixel of the town.
    const Town& arras = TownTable("Flanders")[17];
    EXPECT_LE(std::abs(WorldX(static_cast<std::int64_t>(PixelX(arras.X))) - arras.X), 9119);
}

TEST(Towns, ClockTimeDoesNotPadOrWrap) {
    EXPECT_EQ(ClockText(ClockTime(9, 5, 61)), "10:6");
    EXPECT_EQ(PaddedClockText(9, 5), "09:05");
    EXPECT_EQ(ClockText(ClockTime(23, 30, 45)), "24:15");
    EXPECT_EQ(ClockText(ClockTime(10, 0, 0)), "10:0");
}

} // namespace
} // namespace vv::debrief
