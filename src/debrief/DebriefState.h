#pragma once
// What the debrief windows share: the flights of the last mission (read from the mission file), the
// debrief data being shown and what was read out of it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "debrief/Towns.h"

namespace vv::debrief {

struct Flight {
    std::string Squadron; // trailing "*" removed
    std::string Mission;  // mission type name
    int AircraftCount = 0;
    std::vector<std::string> SlotAircraft; // index slot - 1
};

struct FlightTables {
    // False until a mission file named the flights; then aircraft are named from the tables.
    bool Known = false;
    int PlayerFlight = -1;
    int PlayerSlot = 0; // from 1
    int FlightCount = 0;
    std::vector<Flight> Flights;
    int MissionStartHour = 0;
    int MissionStartMinute = 0;
};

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
    std::vector<ProfilePoint> Track; // map pixel of every player sample, in order
    std::string ReportText;          // the content of "crash.txt"
    std::vector<TrackSample> Samples; // the player's samples, in order
    // One per line of ReportText: the moment of a line that tells of a wound, a crash or a hit.
    std::vector<std::optional<LineMoment>> LineMoments;
};

struct DebriefValues {
    std::string DebriefFile = "..\\debrief.dat";
    std::string DebriefRegion;
    FlightTables flights;
    DebriefResults results;
    // The last LocatePoint result, kept for a crash read while no region is chosen.
    std::optional<Location> lastLocation;
};

} // namespace vv::debrief
