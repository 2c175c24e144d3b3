// "debrief.dat": the records, everything the debrief shows from them (profile, hit lines, crash
// sentences, the report text) for flight tables that name two flights, in each region and none,
// and the map drawings.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "debrief/DebriefReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vv::debrief;
    const std::span<const std::uint8_t> bytes(data, size);
    const std::vector<DebriefRecord> records = DebriefRecords(bytes);
    FlightTables flights;
    flights.Known = size % 2 == 0; // also without a mission file
    flights.PlayerFlight = 1;
    flights.PlayerSlot = 1;
    flights.FlightCount = 2;
    flights.Flights = {{"Jasta 11", "Barrage Patrol", 2, {"Albatros DVa"}},
                       {"No. 56 Squadron RFC", "C", 1, {}}};
    std::optional<Location> last;
    std::size_t seen = 0;
    for (const char* region : {"Flanders", "Verdun", ""}) {
        const DebriefResults r = ParseDebrief(bytes, flights, region, "Richter ", last);
        seen += r.ReportText.size() + r.Profile.size();
        if (r.SampleCount > 0) seen += TrackAt(r, 291) ? 1 : 0;
    }
    seen += FlightPath(records).size() + MapCrashes(records).size();
    volatile std::size_t sink = seen;
    (void)sink;
    return 0;
}
