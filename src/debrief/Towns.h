#pragma once
// The four front regions: their towns, where a position lies from each town, which town is nearest
// and, in Flanders, on which side of the front line it lies. Also the conversions between world
// units and the 460 x 460 map pixels, and the clock arithmetic of the debrief.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vv::debrief {

// World units run 0..4194303 on both axes over the 100-mile square of a region.
inline constexpr double WorldMax = 4194303.0;
inline constexpr double UnitsPerMile = 41943.0;
inline constexpr int MapSize = 460;

struct Town {
    std::string_view Name;
    std::int32_t X = 0; // eastwards
    std::int32_t Y = 0; // northwards
};

struct WorldPoint {
    double X = 0;
    double Y = 0;
};

// The region names as the program spells them.
inline constexpr std::string_view RegionNames[] = {"Alsace", "Flanders", "Marne", "Verdun"};
bool IsRegion(std::string_view region);
// "alsace.bmp"... for a region; empty for an unknown one.
std::string MapFileOf(std::string_view region);

// A region's towns in table order (the order decides ties); empty for an unknown region.
std::span<const Town> TownTable(std::string_view region);
// The Flanders front line, south to north; west of it is the Allied side.
std::span<const WorldPoint> FrontLine();

struct TownReading {
    std::string Name;
    int Miles = 0;         // whole miles
    std::string Direction; // of the point as seen from the town
};

struct Location {
    std::vector<TownReading> Towns; // table order
    std::size_t NearestTown = 0;    // index into Towns
    std::string FrontSide;          // "Allied", "German" or empty (always empty outside Flanders)
};

// Where (PointX, PointY), in whole world units, lies in a region; nullopt for a region name that is
// not one of the four. Miles are exact: a point 41943 units from a town is 1 mile from it.
std::optional<Location> LocatePoint(std::string_view region, std::int64_t pointX, std::int64_t pointY);

// The nearest town of a point and the side of the front: all a crash sentence needs. The words are
// views of the town tables, or of the Location they were taken from.
struct NearestTown {
    std::string_view Name;
    int Miles = 0;
    std::string_view Direction;
    std::string_view FrontSide;
};
// The nearest town alone, without the readings of the others; nullopt for an unknown region.
std::optional<NearestTown> LocateNearest(std::string_view region, std::int64_t pointX, std::int64_t pointY);

struct TownGrid;
// The towns of one region, to find the nearest of many points (the crashes of a mission) as
// LocateNearest does: a point on the map looks only at the few towns that can be nearest in its
// part of it (a grid made once for each region, on first use), one off the map at every town.
class RegionTowns {
public:
    explicit RegionTowns(std::string_view region);
    // One of the four regions; nearest() may be asked only then.
    bool known() const { return !towns_.empty(); }
    NearestTown nearest(std::int64_t pointX, std::int64_t pointY) const;

private:
    std::span<const Town> towns_;
    const TownGrid* grid_ = nullptr;
    bool flanders_ = false;
};
// The nearest town of a whole reading (a view of it).
NearestTown NearestOf(const Location& where);

// The compass word of a point dx east and dy north of a town, in whole world units: within 22.5
// degrees of the east-west axis "E" or "W", within 22.5 degrees of the north-south axis "N" or "S",
// between them "NE", "SE", "SW" or "NW"; dx = 0 counts as 1.
std::string_view CompassWord(std::int64_t dx, std::int64_t dy);
// "Allied", "German" or empty (north of the line) for a Flanders position.
std::string_view FrontSideAt(double pointX, double pointY);

// Pixel from world, where the map draws a position (a fraction of a pixel is kept for the drawing).
// (Here, so that the reading of every sample of a mission need not call out for them.) Positions
// themselves are never worked out from a pixel: a crash is placed from its world units.
inline double PixelX(double worldX) {
    return MapSize * worldX / WorldMax;
}
inline double PixelY(double worldY) {
    return MapSize * (1 - worldY / WorldMax);
}
// World from a whole pixel of the map, as the readout under the pointer reads it: the whole part of
// 4194303 x / 460 and of 4194303 (1 - y / 460), exact.
std::int64_t WorldX(std::int64_t pixelX);
std::int64_t WorldY(std::int64_t pixelY);

// The readout under the pointer: "12 miles NE of Ypres", "1 mile S of Lille", " At Lille".
std::string ReadoutText(const Location& where);
// The place in a crash sentence: "at Lille", "1 mile S of Lille", "12 miles NE of Lille".
std::string CrashPlaceText(const Location& where);
// The same place added to the end of `out`, as a sentence is built.
void AppendCrashPlaceText(std::string& out, const NearestTown& town);

struct Clock {
    std::int64_t Hour = 0;
    std::int64_t Minute = 0;
};
// The start time plus elapsed minutes; hours are not wrapped at 24.
inline Clock ClockTime(std::int64_t startHour, std::int64_t startMinute, std::int64_t elapsedMinutes) {
    const std::int64_t t = startHour * 60 + startMinute + elapsedMinutes;
    const std::int64_t hour = t / 60;
    return {hour, t - hour * 60};
}
// "9:5": neither part padded.
std::string ClockText(const Clock& c);
// "09:05": both parts padded to two digits.
std::string PaddedClockText(std::int64_t hour, std::int64_t minute);

} // namespace vv::debrief
