#include "SampleUop.h"

#include "model/Tables.h"
#include "uop/UopFiles.h"

namespace vv::samplesim {

std::vector<std::string> SkaeroLines() {
    std::vector<std::string> lines;
    for (int code = 0; code <= 42; ++code) {
        const auto type = BuiltinAircraft(code);
        // The generic targets are no aircraft a squadron flies.
        if (!type || type->Name.starts_with("[")) continue;
        lines.push_back(std::string(type->Name) + "  " + UopHex2(code));
    }
    return lines;
}

} // namespace vv::samplesim
