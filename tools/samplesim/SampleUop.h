#pragma once
// What the sample simulator holds for the UOP File Creator: the demo's "skaero.txt", and two small
// sets of their own whose list files are short enough to read byte by byte.

#include <string>
#include <vector>

#include "fixtures/Fixtures.h"

namespace vv::samplesim {

// "skaero.txt" of the demo: the flyable aircraft types, one a line with their two-digit code, in
// code order (the window shows them sorted by name).
std::vector<std::string> SkaeroLines();

// The files of the sets "uop" and "uop-cut".
struct UopSample {
    fixtures::Bytes Squadrons; // ..\data\squadron.dat
    fixtures::Bytes Pilots;    // ..\data\pilots.dat
    std::string Skaero;        // skaero.txt in the program folder, as it stands
};

// "uop": Jasta 1 (0) lists the Fokker EIII twice, Jasta 30 (29) flies the Dr1 from 1917; the pilot
// Karl Weber served with Jasta 1 from March 1916 and with Jasta 30 from June 1917, Emil Krause with
// Jasta 30 only, from 1918. "skaero.txt" has LF line ends and none after its last line.
// "uop-cut": the same files, each ending inside its last record, and a "skaero.txt" without any
// line end.
UopSample UopSampleFiles(bool cutShort);

} // namespace vv::samplesim
