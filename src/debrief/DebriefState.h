#pragma once
// What the windows of one debrief share: the debrief data being shown and what was read out of it.
// The flights it names come from the application's state (model/MissionFlights.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "debrief/Towns.h"
#include "model/MissionFlights.h"

namespace vv::debrief {

using vv::Flight;
using vv::FlightTables;

struct ProfilePoint {
    double X = 0;
    double Y = 0;
};

// A crash on the altitude profile (a vertical line) or on the map (a dot).
struct CrashMark {
    double X = 0;
    double Y = 0;     // map only
    bool Own = false; // the player's own aircraft
};

// A sample of the player's position, in world and simulator units as the file holds them.
struct TrackSample {
    std::uint32_t X = 0;
    std::uint32_t Y = 0;
    std::uint32_t Altitude = 0;
};

// When and where the event of a report line happened: the moment the report's clock counts (5
// seconds a sample before it) and its place in world units. A merged hit line has its first hit's.
struct LineMoment {
    std::int64_t Seconds = 0;
    std::uint32_t X = 0;
    std::uint32_t Y = 0;
};

struct DebriefResults {
    int SampleCount = 0;
    int MissionMinutes = 0;
    int PlayerStrikes = 0;
    int OwnStrikes = 0;
    std::vector<std::string> HitLines;    // merged, sorted
    std::vector<int> HitCount;            // extra copies merged into each hit line
    std::vector<std::string> ReportLines; // crash sentences and hit lines with counts, sorted
    std::vector<ProfilePoint> Profile;    // altitude profile, 583 x 143 pixels
    std::vector<CrashMark> ProfileCrashes;
    std::string ReportText;          // the content of "crash.txt"
    std::vector<TrackSample> Samples; // the player's samples, in order
    // One per line of ReportText: the moment of a line that tells of a wound, a crash or a hit.
    std::vector<std::optional<LineMoment>> LineMoments;
};

struct DebriefValues {
    std::string DebriefFile = "..\\debrief.dat";
    std::string DebriefRegion;
    DebriefResults results;
    // The start time of the mission the data belongs to, where it is known (from the mission file
    // of the open campaign, or recorded beside a saved copy); the report's clocks count from it.
    std::optional<Clock> Start;
    // The last LocatePoint result, kept for a crash read while no region is chosen.
    std::optional<Location> lastLocation;
};

} // namespace vv::debrief
