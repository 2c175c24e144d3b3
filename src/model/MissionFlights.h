#pragma once
// The flights of the last mission, as the open campaign's mission file names them. The debrief and
// the journal's report both read them; a mission file that lacks the player's flight keeps the
// start time read before.

#include <string>
#include <vector>

namespace vv {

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
    // Every flight the header counts was found, each ending in its marker: the file is a mission.
    bool Complete = false;
};

} // namespace vv
