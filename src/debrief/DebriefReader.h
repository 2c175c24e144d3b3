#pragma once
// Reading the simulator's record of the last mission ("debrief.dat", 30-byte records) and the
// campaign's mission file (the flights of the mission), and turning them into the altitude profile,
// the hit lines, the crash sentences and the report "crash.txt".

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "debrief/DebriefState.h"

namespace vv {
class AppState;
}

namespace vv::debrief {

inline constexpr std::size_t RecordSize = 30;
inline constexpr double ProfileWidth = 583;
inline constexpr double ProfileHeight = 143;
inline constexpr double AltitudeTop = 150000;

enum Event : int {
    PositionSample = 0,
    Wounded = 2,
    Maimed = 3,
    Died = 4,
    Crash = 19,
    GroundFireHit = 24,
    BulletHit = 27,
};

struct DebriefRecord {
    int Other = 0; // byte 1: 0 for the player's own aircraft
    int Event = 0;
    std::uint32_t X = 0;
    std::uint32_t Y = 0;
    std::uint32_t Altitude = 0;
    int Slot = 0;   // from 0
    int Flight = 0; // index into the flight tables
    int Byte19 = 0;
    int Byte21 = 0;
    int Byte22 = 0;
    int Byte23 = 0;

    bool IsPlayerSample() const { return Event == PositionSample && Byte19 == 23 && Byte21 == 4; }
};

// Whole records from the start; a trailing part record is left out.
std::vector<DebriefRecord> DebriefRecords(std::span<const std::uint8_t> bytes);

// The mission type name of a flight's code byte; other codes stay as hexadecimal digits.
std::string MissionTypeName(int code);
// Upper-case hexadecimal digits without leading zeros ("0" for 0).
std::string Hex(int value);

// The flights of a mission file. Every scan stops at the end of the file; a file that ends early
// keeps what was read before. `previous` gives the start time kept when the player's flight is not
// found. Names come from the squadron and aircraft tables of `app`.
FlightTables ParseMissionFile(AppState& app, std::span<const std::uint8_t> bytes,
                              const FlightTables& previous);

// Reads the open slot's mission file into app.flights; tells the user when it is missing
// (and deletes the empty file the probe left), and then leaves the flights unknown. False when
// there was nothing to read.
bool ReadMissionFile(AppState& app);

// Everything a debrief shows, from the file's bytes (whole records; a trailing part record is left
// out). `lastLocation` is used (and updated) for crash places.
DebriefResults ParseDebrief(std::span<const std::uint8_t> bytes, const FlightTables& flights,
                            std::string_view region, const std::string& lastName,
                            std::optional<Location>& lastLocation);

// The one collation of the sorted lists: without regard to ASCII letter case, then by bytes, so that
// equal lines always stand next to each other.
bool CollatesBefore(std::string_view a, std::string_view b);
// The list in that order; lines that collate alike keep their order.
void SortLines(std::vector<std::string>& list);

// The largest debrief file read: 64 MB are 2.2 million records, years of a mission's samples. A
// larger file is not the simulator's record, and is refused instead of filling the memory.
inline constexpr std::uint64_t DebriefMaximumSize = 64ull << 20;

// NotFound: missing or empty; Unreadable: there, but too large or not readable (the user is told
// which); Read: read, even when it held no whole record.
enum class DebriefOutcome { NotFound, Unreadable, Read };
// Reads d.DebriefFile into d.results (naming aircraft by app.flights) and writes "crash.txt" in the
// program folder. With no file (or an empty one) tells the user and deletes the empty file.
DebriefOutcome ReadDebrief(AppState& app, DebriefValues& d);

// The opening of a debrief: the simulator's "..\debrief.dat", copied into the open campaign's pilot
// folder (the copy stays when the simulator deletes its own) and read with the flights of the
// campaign's mission file. Without a campaign no mission file names the flights and the Alsace map
// is used. nullopt, with the user told, when the simulator left no debrief.
std::optional<DebriefOutcome> OpenDebrief(AppState& app, DebriefValues& d);

// The map drawings: the player's path (from the first record's pixel through every sample) and the
// crash dots.
std::vector<ProfilePoint> FlightPath(const std::vector<DebriefRecord>& records);
std::vector<CrashMark> MapCrashes(const std::vector<DebriefRecord>& records);

// The same drawings read anew from the debrief data file at `path` (the player may have flown
// since it was shown). NotFound: not there or empty, looked at without leaving an empty file
// behind; Unreadable: there but not readable.
struct MapDrawing {
    DebriefOutcome Outcome = DebriefOutcome::NotFound;
    std::vector<ProfilePoint> Path;
    std::vector<CrashMark> Crashes;
};
MapDrawing ReadMapDrawing(const std::string& path);

// Whether the file at `path` holds at least one whole record: a shorter file has nothing to show.
// A trailing part of a record is read as the simulator's own file is (a copy taken while it flies
// can end inside a record).
bool HoldsDebriefRecords(std::string_view path);

// The altitude readout at a height of the graph (16,111 feet over 145 pixels), in whole hundreds of
// feet; the pointer gives whole pixels, the profile's points lie between them.
int ReadoutFeet(double pixelY);
// The elapsed whole minutes under the pointer's column of the graph.
int ReadoutMinutes(int pixelX, int missionMinutes);
// The map pixel of the player at a column of the graph (nullopt without samples).
std::optional<ProfilePoint> TrackAt(const DebriefResults& results, int pixelX);

} // namespace vv::debrief
