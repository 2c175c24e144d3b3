// "..\data\pilots.dat": records with four counted lists, at most 64 of them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/PilotRecords.h"

// No result is checked: an input fails only by crashing or hanging while its records are parsed
// and their victories formatted.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto records = vv::ReadPilotsDat(std::span<const std::uint8_t>(data, size));
    std::size_t seen = 0;
    for (const vv::PilotsDatRecord& r : records) {
        for (const vv::DatedEntry& e : r.Victories) seen += vv::EntryLine(e).size();
        for (const auto& list : r.OtherLists) seen += list.size();
    }
    // The volatile store makes the sum observable, so the loops' work cannot be optimised away.
    volatile std::size_t sink = seen;
    (void)sink;
    return 0;
}
