// The campaign's mission file: the flight tables it gives (squadron and aircraft names from tables
// that hold a few names), whatever the bytes and however long the file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "debrief/DebriefReader.h"
#include "model/AppState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static vv::AppState* app = [] {
        auto* a = new vv::AppState;
        a->squadrons.Table[0].Name = "Jasta 1**";
        a->squadrons.Table[255].Name = "Jasta 255";
        return a;
    }();
    const vv::debrief::FlightTables t =
        vv::debrief::ParseMissionFile(*app, std::span<const std::uint8_t>(data, size), {});
    std::size_t seen = t.Flights.size();
    for (const auto& f : t.Flights) seen += f.Squadron.size() + f.SlotAircraft.size();
    volatile std::size_t sink = seen;
    (void)sink;
    return 0;
}
