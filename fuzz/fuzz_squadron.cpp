// "squadron.dat": the reader, then the two questions the program asks of its tables (the region of a
// squadron on a date and the next event of a pilot) for a few of the squadrons it found.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/Squadrons.h"

namespace {

constexpr std::int32_t dates[] = {0, 150801, 170401, 181111, 191231};
// Enough squadrons to reach every table, few enough that each input stays quick.
constexpr int askedSquadrons = 4;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<vv::Squadron> table = vv::ReadSquadronFile(std::span<const std::uint8_t>(data, size));
    vv::SetProgramSquadrons(table);
    std::int64_t seen = 0;
    int asked = 0;
    for (int number = 0; number < static_cast<int>(table.size()) && asked < askedSquadrons; ++number) {
        const vv::Squadron& s = table[static_cast<std::size_t>(number)];
        if (!s.Present || number == vv::PlayersPilotSquadron) continue;
        ++asked;
        for (std::int32_t date : dates) {
            const std::string region = vv::SquadronRegionOn(s, date).value_or("Flanders");
            seen += vv::NextEventAfter(table, number, date, region);
        }
    }
    // Squadron numbers that no table holds.
    seen += vv::NextEventAfter(table, -1, 170401, "Verdun") + vv::NextEventAfter(table, 256, 170401, "");
    volatile std::int64_t sink = seen;
    (void)sink;
    return 0;
}
