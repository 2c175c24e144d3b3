/*
 * Builds the demo's aircraft code list from the program's own type table and, independently of it,
 * a tiny hand-written set of squadron, pilot and code list files that can be cut short.
 */
#include "SampleUop.h"

#include "model/Tables.h"
#include "uop/UopFiles.h"

namespace vv::samplesim {

std::vector<std::string> SkaeroLines() {
    std::vector<std::string> lines;
    for (int code = 0; code <= 42; ++code) {
        // A code the table does not know gives no line, so the list may skip numbers.
        const auto type = BuiltinAircraft(code);
        // The generic targets are no aircraft a squadron flies.
        if (!type || type->Name.starts_with("[")) continue;
        lines.push_back(std::string(type->Name) + "  " + UopHex2(code));
    }
    return lines;
}

UopSample UopSampleFiles(bool cutShort) {
    using fixtures::AircraftPeriod;
    constexpr int fokkerEIII = 0;
    constexpr int fokkerDr1 = 10;
    UopSample s;
    s.Squadrons = fixtures::SquadronFile({
        {.Number = 0,
         .Name = "Jasta 1",
         .Aircraft = {AircraftPeriod{.Code = fokkerEIII, .FromMonth = 8, .FromYear = 1915, .ToYear = 1916},
                      AircraftPeriod{.Code = fokkerEIII, .FromYear = 1916, .ToMonth = 6, .ToYear = 1916}}},
        {.Number = 29,
         .Name = "Jasta 30",
         .Aircraft = {AircraftPeriod{.Code = fokkerDr1, .FromMonth = 9, .FromYear = 1917, .ToYear = 1918}}},
    });
    fixtures::RosterFilePilot weber{.Number = 1, .LastName = "Weber", .FirstName = "Karl"};
    // List 1 holds the squadrons served in; Code 29 is the Number of Jasta 30 above.
    weber.OtherLists[1] = {{.Day = 1, .Month = 3, .Year = 1916, .Code = 0},
                           {.Day = 1, .Month = 6, .Year = 1917, .Code = 29}};
    fixtures::RosterFilePilot krause{.Number = 2, .LastName = "Krause", .FirstName = "Emil"};
    krause.OtherLists[1] = {{.Day = 2, .Month = 1, .Year = 1918, .Code = 29}};
    s.Pilots = fixtures::PilotsFile({weber, krause});
    s.Skaero = "Fokker EIII  00\nFokker Dr1  0A\nAlbatros DIII  06";
    if (cutShort) {
        // The size is unsigned, so the files must hold at least ten bytes for this to shorten
        // them.
        s.Squadrons.resize(s.Squadrons.size() - 10);
        s.Pilots.resize(s.Pilots.size() - 10);
        // Two spaces stand where the line ends were, the same gap as between name and code.
        s.Skaero = "Fokker EIII  00  Fokker Dr1  0A  Albatros DIII  06";
    }
    return s;
}

} // namespace vv::samplesim
