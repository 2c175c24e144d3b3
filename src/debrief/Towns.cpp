#include "debrief/Towns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "model/Files.h"

namespace vv::debrief {
namespace {

constexpr Town alsace[] = {
    {"St Die", 2498345, 2334220},      {"Selestat", 3556039, 2270394},     {"Reguisheim", 3273379, 1331235},
    {"Colmar", 3373678, 1768901},      {"Neuf Brisach", 3829581, 1732429}, {"Strasbourg", 4066650, 3337206},
    {"Sarreborg", 2771887, 3638101},   {"Luneville", 1559186, 3163963},    {"Nancy", 939159, 3446622},
    {"Toul", 291777, 3428386},         {"Mirecourt", 820624, 2334220},     {"Epinal", 1477124, 1978616},
    {"Steinenstadt", 3820462, 984749}, {"Basel", 4066650, 200597},         {"Mulhouse", 3328088, 729444},
    {"Thann", 3100137, 948277},        {"Belfort", 2407165, 437666},
};

constexpr Town flanders[] = {
    {"Calais", 273541, 3428386},       {"Gravelines", 756798, 3528685},    {"Dunkerque", 1230936, 3647220},
    {"Nieuport", 2015089, 3984587},    {"Roulers", 2644234, 3464859},      {"Ypres", 2160977, 3173081},
    {"Courtai", 3027192, 3127491},     {"St Omer", 1112402, 2826595},      {"Aire", 1312999, 2534817},
    {"Armentieres", 2215686, 2662470}, {"Lille", 2507463, 2543935},        {"Roubaix", 2762769, 2698942},
    {"Tournai", 3136609, 2571290},     {"St Pol", 1048575, 1823610},       {"Bethune", 1768901, 2270394},
    {"Lens", 2151859, 1860082},        {"Hesdin", 720325, 1659485},        {"Arras", 2060679, 1495360},
    {"Douai", 2580408, 1641248},       {"Valenciennes", 3419268, 1659485}, {"Abbeville", 191479, 930041},
    {"Doullens", 1358589, 948277},     {"Albert", 1778019, 702089},        {"Cambrai", 2917776, 1176228},
    {"Amiens", 1194464, 273541},       {"St Quentin", 3154845, 155006},
};

constexpr Town marne[] = {
    {"St Quentin", 1331235, 4048414},
    {"Montidier", 173242, 3510449},
    {"Noyon", 847978, 3255143},
    {"Laon", 2042443, 3209553},
    {"Rethel", 3610747, 3063664},
    {"Compiegne", 446784, 2644234},
    {"Soissons", 1431533, 2680706},
    {"Fismes", 2279512, 2261276},
    {"Reims", 2799241, 2279512},
    {"Senlis", 227951, 2024207},
    {"Chateau Thierry", 1723311, 1695957},
    {"Epernay", 2726296, 1623012},
    {"Chalons Sur-Marne", 3628983, 1395061},
    {"Meaux", 692971, 1340353},
    {"Vertus", 2890421, 1094166},
    {"Coulommiers", 829742, 957395},
    {"Sezanne", 2553054, 483256},
};

constexpr Town verdun[] = {
    {"Montmedy", 1641249, 3902525},         {"Thionville", 3318970, 3346324},  {"Brier", 3072782, 3163963},
    {"Verdun", 1841846, 2790123},           {"St Menehould", 820624, 2534817}, {"Metz", 3346324, 2580408},
    {"St Mihiel", 2252158, 2015089},        {"Toul", 2808359, 1331235},        {"Nancy", 3455740, 1285645},
    {"Vitry Le Francois", 282659, 1075929}, {"St Dizier", 1002985, 1212700},
};

// The most towns a region has.
constexpr std::size_t mostTowns = std::max({std::size(alsace), std::size(flanders), std::size(marne), std::size(verdun)});

constexpr WorldPoint frontLine[] = {
    {2215686, 0},       {2197450, 1513596}, {1896554, 1960380}, {2033325, 2644234},
    {2416283, 3145727}, {2170095, 3510449}, {2261276, 3701928},
};

// "1 mile S of Lille", "12 miles NE of Lille".
void appendMilesText(std::string& out, const NearestTown& town) {
    if (town.Miles == 1) {
        out += "1 mile ";
    } else {
        out += std::to_string(town.Miles);
        out += " miles ";
    }
    out += town.Direction;
    out += " of ";
    out += town.Name;
}

} // namespace

bool IsRegion(std::string_view region) {
    for (std::string_view r : RegionNames)
        if (r == region) return true;
    return false;
}

std::string MapFileOf(std::string_view region) {
    if (!IsRegion(region)) return {};
    return files::LowerAscii(region) + ".bmp";
}

std::span<const Town> TownTable(std::string_view region) {
    if (region == "Alsace") return alsace;
    if (region == "Flanders") return flanders;
    if (region == "Marne") return marne;
    if (region == "Verdun") return verdun;
    return {};
}

std::span<const WorldPoint> FrontLine() {
    return frontLine;
}

std::string_view CompassWord(std::int64_t dx, std::int64_t dy) {
    if (dx == 0) dx = 1;
    // The angle a from the east-west axis is atan(|dy| / |dx|). a <= 22.5 degrees when
    // |dy| <= (sqrt 2 - 1) |dx|, that is (|dy| + |dx|)^2 <= 2 dx^2; a <= 67.5 degrees when
    // |dy| <= (sqrt 2 + 1) |dx|, that is |dy| <= |dx| or (|dy| - |dx|)^2 <= 2 dx^2. In whole numbers
    // the borders are exact, and a point never lies on one.
    const std::int64_t ax = dx < 0 ? -dx : dx;
    const std::int64_t ay = dy < 0 ? -dy : dy;
    const std::int64_t twiceSquare = 2 * ax * ax;
    const bool nearAxis = (ay + ax) * (ay + ax) <= twiceSquare;
    const bool diagonal = !nearAxis && (ay <= ax || (ay - ax) * (ay - ax) <= twiceSquare);
    // Picked from a table, not through branches: the crashes of a mission lie in every direction
    // of their towns, so a branch on it is mistaken every other time. On the axis the eastern
    // half counts as north, the western as south.
    static constexpr std::string_view words[2][2][3] = {
        {{"W", "SW", "S"}, {"W", "NW", "N"}}, // west: south, north
        {{"E", "SE", "S"}, {"E", "NE", "N"}}, // east: south, north
    };
    const bool east = dx > 0;
    const bool north = east ? dy >= 0 : dy > 0;
    return words[east][north][nearAxis ? 0 : diagonal ? 1 : 2];
}

namespace {
// The slope of each segment of the front line, worked out once (the same quotients as at the point).
constexpr auto frontSlopes = [] {
    std::array<double, std::size(frontLine) - 1> slopes{};
    for (std::size_t i = 0; i < slopes.size(); ++i)
        slopes[i] = (frontLine[i].X - frontLine[i + 1].X) / (frontLine[i].Y - frontLine[i + 1].Y);
    return slopes;
}();
} // namespace

std::string_view FrontSideAt(double pointX, double pointY) {
    std::string_view side;
    for (std::size_t i = 0; i + 1 < std::size(frontLine); ++i) {
        const WorldPoint& lower = frontLine[i];
        const WorldPoint& upper = frontLine[i + 1];
        // A point level with a lower vertex belongs to the segment above it (so the southern edge,
        // Y = 0, is on the first segment); one level with an upper vertex does not.
        if (pointY >= lower.Y && pointY < upper.Y) {
            const double xf = lower.X + frontSlopes[i] * (pointY - lower.Y);
            side = pointX < xf ? "Allied" : "German";
        }
    }
    return side;
}

namespace {

std::int64_t squaredDistance(const Town& t, std::int64_t pointX, std::int64_t pointY) {
    const std::int64_t dx = pointX - t.X;
    const std::int64_t dy = pointY - t.Y;
    return dx * dx + dy * dy;
}

// The whole part of the square root, exact for every distance a region can hold (the root of the
// double is off by at most one, and is corrected here).
std::int64_t wholeRoot(std::int64_t n) {
    auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    while (r > 0 && r * r > n) --r;
    while ((r + 1) * (r + 1) <= n) ++r;
    return r;
}

// Whole miles: the whole part of d / 41943, the most m with (41943 m)^2 <= d^2, found from the
// root of the double times the reciprocal (off by at most one) and corrected here.
int milesOf(std::int64_t squared) {
    constexpr std::int64_t mile = static_cast<std::int64_t>(UnitsPerMile);
    auto m = static_cast<std::int64_t>(std::sqrt(static_cast<double>(squared)) * (1 / UnitsPerMile));
    while (m > 0 && (m * mile) * (m * mile) > squared) --m;
    while (((m + 1) * mile) * ((m + 1) * mile) <= squared) ++m;
    return static_cast<int>(m);
}

int milesTo(const Town& t, std::int64_t pointX, std::int64_t pointY) {
    return milesOf(squaredDistance(t, pointX, pointY));
}

std::string_view compassFrom(const Town& t, std::int64_t pointX, std::int64_t pointY) {
    return CompassWord(pointX - t.X, pointY - t.Y);
}

TownReading readingOf(const Town& t, std::int64_t pointX, std::int64_t pointY) {
    return {std::string(t.Name), milesTo(t, pointX, pointY), std::string(compassFrom(t, pointX, pointY))};
}

std::string_view frontSideIn(std::string_view region, std::int64_t pointX, std::int64_t pointY) {
    return region == "Flanders" ? FrontSideAt(static_cast<double>(pointX), static_cast<double>(pointY))
                                : std::string_view();
}

} // namespace

std::optional<Location> LocatePoint(std::string_view region, std::int64_t pointX, std::int64_t pointY) {
    const std::span<const Town> towns = TownTable(region);
    if (towns.empty()) return std::nullopt;
    Location where;
    where.Towns.reserve(towns.size());
    for (const Town& t : towns) where.Towns.push_back(readingOf(t, pointX, pointY));
    for (std::size_t i = 0; i < where.Towns.size(); ++i)
        if (where.Towns[i].Miles < where.Towns[where.NearestTown].Miles) where.NearestTown = i;
    where.FrontSide = frontSideIn(region, pointX, pointY);
    return where;
}

// A grid of 64 x 64 cells over the map, 65536 world units (about a mile and a half) a side. Each
// cell lists, in table order, every town that can be the nearest of a point in it. A point of the
// cell is at most `reach` from its closest town (the least, over the towns, of the cell's farthest
// point from each). The nearest town in whole miles is m miles off with m no more than that, and
// lies less than m + 1 miles away: less than reach + 1 mile from the cell, which is all the cell
// keeps. So a point reads the towns of its cell as it would read the whole table.
struct TownGrid {
    static constexpr int shift = 16;
    static constexpr std::int64_t side = 64; // (4194303 + 1) >> shift

    std::vector<std::uint32_t> first; // where each cell's towns start in `towns`; one more at the end
    std::vector<std::uint8_t> towns;  // places in the table
    std::vector<std::uint8_t> every;  // 0, 1, 2... : the towns of a point off the map
};

namespace {

TownGrid makeGrid(std::span<const Town> towns) {
    TownGrid grid;
    constexpr std::int64_t cellSize = std::int64_t{1} << TownGrid::shift;
    constexpr std::int64_t mile = static_cast<std::int64_t>(UnitsPerMile);
    grid.first.reserve(TownGrid::side * TownGrid::side + 1);
    grid.first.push_back(0);
    for (std::int64_t cy = 0; cy < TownGrid::side; ++cy)
        for (std::int64_t cx = 0; cx < TownGrid::side; ++cx) {
            const std::int64_t x0 = cx * cellSize, x1 = x0 + cellSize - 1;
            const std::int64_t y0 = cy * cellSize, y1 = y0 + cellSize - 1;
            std::int64_t reach = std::numeric_limits<std::int64_t>::max();
            for (const Town& t : towns) {
                const std::int64_t dx = std::max(t.X - x0, x1 - t.X), dy = std::max(t.Y - y0, y1 - t.Y);
                reach = std::min(reach, dx * dx + dy * dy);
            }
            const std::int64_t limit = wholeRoot(reach) + 1 + mile;
            for (std::size_t i = 0; i < towns.size(); ++i) {
                const Town& t = towns[i];
                const std::int64_t dx = t.X < x0 ? x0 - t.X : t.X > x1 ? t.X - x1 : 0;
                const std::int64_t dy = t.Y < y0 ? y0 - t.Y : t.Y > y1 ? t.Y - y1 : 0;
                if (dx * dx + dy * dy < limit * limit) grid.towns.push_back(static_cast<std::uint8_t>(i));
            }
            grid.first.push_back(static_cast<std::uint32_t>(grid.towns.size()));
        }
    for (std::size_t i = 0; i < towns.size(); ++i) grid.every.push_back(static_cast<std::uint8_t>(i));
    return grid;
}

const TownGrid* gridOf(std::string_view region) {
    if (region == "Alsace") {
        static const TownGrid grid = makeGrid(alsace);
        return &grid;
    }
    if (region == "Flanders") {
        static const TownGrid grid = makeGrid(flanders);
        return &grid;
    }
    if (region == "Marne") {
        static const TownGrid grid = makeGrid(marne);
        return &grid;
    }
    if (region == "Verdun") {
        static const TownGrid grid = makeGrid(verdun);
        return &grid;
    }
    return nullptr;
}

} // namespace

RegionTowns::RegionTowns(std::string_view region)
    : towns_(TownTable(region)), grid_(gridOf(region)), flanders_(region == "Flanders") {}

NearestTown RegionTowns::nearest(std::int64_t pointX, std::int64_t pointY) const {
    constexpr std::int64_t mapEnd = TownGrid::side << TownGrid::shift;
    const std::uint8_t* places = grid_->every.data();
    std::size_t count = grid_->every.size();
    if (pointX >= 0 && pointY >= 0 && pointX < mapEnd && pointY < mapEnd) {
        const auto cell = static_cast<std::size_t>((pointY >> TownGrid::shift) * TownGrid::side +
                                                   (pointX >> TownGrid::shift));
        places = grid_->towns.data() + grid_->first[cell];
        count = grid_->first[cell + 1] - grid_->first[cell];
    }
    // The nearest in whole miles is the first town in table order within the closest one's miles:
    // m whole miles away means less than (m + 1) miles, a squared distance below ((m + 1) 41943)^2.
    std::int64_t squared[mostTowns];
    std::int64_t closest = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < count; ++i) {
        squared[i] = squaredDistance(towns_[places[i]], pointX, pointY);
        closest = std::min(closest, squared[i]);
    }
    const int miles = milesOf(closest);
    const std::int64_t beyond = (miles + 1) * static_cast<std::int64_t>(UnitsPerMile);
    std::size_t nearest = 0;
    while (squared[nearest] >= beyond * beyond) ++nearest;
    const Town& town = towns_[places[nearest]];
    return NearestTown{town.Name, miles, compassFrom(town, pointX, pointY),
                       flanders_ ? FrontSideAt(static_cast<double>(pointX), static_cast<double>(pointY))
                                 : std::string_view()};
}

std::optional<NearestTown> LocateNearest(std::string_view region, std::int64_t pointX, std::int64_t pointY) {
    const RegionTowns towns(region);
    if (!towns.known()) return std::nullopt;
    return towns.nearest(pointX, pointY);
}

NearestTown NearestOf(const Location& where) {
    const TownReading& town = where.Towns[where.NearestTown];
    return {town.Name, town.Miles, town.Direction, where.FrontSide};
}

namespace {
// Division that rounds towards minus infinity, as "whole part" of the map's formulas does for a
// pointer left of or below the picture too.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
constexpr std::int64_t worldMax = 4194303;
} // namespace

std::int64_t WorldX(std::int64_t pixelX) {
    return floorDiv(worldMax * pixelX, MapSize);
}
std::int64_t WorldY(std::int64_t pixelY) {
    return floorDiv(worldMax * (MapSize - pixelY), MapSize);
}

std::string ReadoutText(const Location& where) {
    const TownReading& town = where.Towns[where.NearestTown];
    if (town.Miles == 0) return " At " + town.Name;
    std::string text;
    appendMilesText(text, NearestOf(where));
    return text;
}

void AppendCrashPlaceText(std::string& out, const NearestTown& town) {
    if (town.Miles == 0) {
        out += "at ";
        out += town.Name;
    } else {
        appendMilesText(out, town);
    }
}

std::string CrashPlaceText(const Location& where) {
    std::string text;
    AppendCrashPlaceText(text, NearestOf(where));
    return text;
}

std::string ClockText(const Clock& c) {
    return std::to_string(c.Hour) + ":" + std::to_string(c.Minute);
}

std::string PaddedClockText(std::int64_t hour, std::int64_t minute) {
    const auto two = [](std::int64_t v) {
        return std::string(v >= 0 && v < 10 ? 1 : 0, '0') + std::to_string(v);
    };
    return two(hour) + ":" + two(minute);
}

} // namespace vv::debrief
