#pragma once
// The player's track through a mission, moment by moment: where he was and how high at any second
// (the timeline), the highest point and the difference between two moments (the altitude graph's
// cursors), the track of another saved mission drawn beside this one, and the track as a CSV file.
// Everything is in whole units: seconds of the 5-second samples, world units and whole feet.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "debrief/DebriefReader.h"
#include "debrief/DebriefState.h"
#include "model/FileResult.h"

namespace vv::debrief {

// The simulator writes the player's position every 5 seconds.
inline constexpr std::int64_t SampleSeconds = 5;

// The player's samples of a debrief, in order.
std::vector<TrackSample> PlayerSamples(const std::vector<DebriefRecord>& records);

// The mission's length on the timeline: n samples cover 5 x n seconds, so its end reads the same
// clock as the altitude graph's end time.
std::int64_t MissionSeconds(const std::vector<TrackSample>& samples);

// An altitude in feet as the altitude graph reads them out: whole hundreds, 16,111 feet at the top
// of its scale, where the profile puts 150000 units (so 0 units, on the ground, is 0 feet).
int AltitudeFeet(std::int64_t altitudeUnits);

// Where the player was `seconds` into the mission: on the straight line between the samples either
// side (as the path and the profile are drawn), at the last sample after it. nullopt without samples.
struct TrackPoint {
    std::int64_t Seconds = 0;
    std::int64_t X = 0; // world units
    std::int64_t Y = 0;
    std::int64_t Altitude = 0; // simulator units
};
std::optional<TrackPoint> PositionAt(const std::vector<TrackSample>& samples, std::int64_t seconds);

// The clock `seconds` into the mission, as the report counts it: the start plus whole minutes.
Clock MomentClock(const FlightTables& flights, std::int64_t seconds);
// "9:06": the hour as it is, the minute in two digits.
std::string HourMinuteText(const Clock& c);

// The place of a position as the map's readout gives it ("3 miles E of Ypres", "At Ypres"), and the
// side of the front; both empty for a region that is not one of the four.
struct Place {
    std::string Text;
    std::string Side;
};
Place PlaceOf(std::string_view region, std::int64_t worldX, std::int64_t worldY);

// The timeline's readout: "9:06  12300 ft  3 miles E of Ypres  Allied" (the place and the side only
// where there are any).
std::string MomentText(const FlightTables& flights, std::string_view region, const TrackPoint& at);

// The highest sample (the first of equals): "Highest: 12300 ft at 9:06".
std::optional<std::size_t> HighestSample(const std::vector<TrackSample>& samples);
std::string HighestText(const FlightTables& flights, const std::vector<TrackSample>& samples);

// The sample under a column of the altitude graph (the profile's point k stands at 583 k / n).
std::optional<std::size_t> SampleAtColumn(const std::vector<TrackSample>& samples, int column);
// The cursors' readout: "A 9:06 12300 ft, B 9:20 8100 ft: 14 min, -4200 ft, -300 ft/min" (minutes
// between them, then the change of altitude and its mean rate from A to B); with one cursor set only
// its own part.
std::string CursorText(const FlightTables& flights, const std::vector<TrackSample>& samples,
                       std::optional<std::size_t> a, std::optional<std::size_t> b);

// The track as a spreadsheet reads it: a header line, then one line per sample
// "clock,seconds,x,y,altitude_ft,place,side", each ending in CR LF (UTF-8; the texts are ASCII).
std::string TrackCsv(const FlightTables& flights, std::string_view region,
                     const std::vector<TrackSample>& samples);
// Writes it in one piece (the atomic writer): a file that cannot be written is left as it was.
files::Result WriteTrack(std::string_view path, const FlightTables& flights, std::string_view region,
                         const std::vector<TrackSample>& samples);

// Another saved mission drawn on the map beside this one.
struct OverlayTrack {
    std::string Name;           // the file's name as shown
    std::optional<Clock> Start; // its start time, where it is known
    std::vector<TrackSample> Samples;
};
inline constexpr std::size_t MaxOverlays = 8;
// Reads a saved debrief to overlay (`name` is its file name as shown). Its start is the one the
// program recorded where it saved the copy; a copy of `shownFile`, the debrief on the map, has that
// one's start `shownStart` too. Without either it has none. On failure the track is missing and
// `message` tells the user why.
struct OverlayReading {
    std::optional<OverlayTrack> Track;
    std::string Message;
};
OverlayReading ReadOverlay(std::string_view path, std::string_view name, std::string_view shownFile,
                           std::optional<Clock> shownStart);
// The legend's line of an overlay: "mission2.dat  9:05", or "mission2.dat  start unknown".
std::string LegendText(const OverlayTrack& overlay);

} // namespace vv::debrief
