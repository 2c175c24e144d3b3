// "pnames.dat": 256 aircraft names by code after a 100-byte header; a short file holds fewer.
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/NameOverrides.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto names = vv::ParsePilotNames(std::span<const std::uint8_t>(data, size));
    std::size_t seen = 0;
    for (const std::string& name : names) seen += vv::TrimmedPilotName(name).size();
    volatile std::size_t sink = seen;
    (void)sink;
    return 0;
}
