// The UOP files from a squadron file and "..\data\pilots.dat" as the UOP File Creator reads them.
// Input: a 16-bit little-endian length, that many bytes of squadron file, the rest pilots.dat.
// Checks what the written files promise: headers that count their records, owners that fit.
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <utility>

#include "model/PilotRecords.h"
#include "model/Squadrons.h"
#include "uop/UopFiles.h"

namespace {

void require(bool ok) {
    if (!ok) __builtin_trap();
}

void checkFile(const vv::Bytes& file, std::size_t recordSize) {
    require(file.size() >= vv::UopHeaderSize);
    const std::size_t records = (file.size() - vv::UopHeaderSize) / recordSize;
    require((file.size() - vv::UopHeaderSize) % recordSize == 0);
    require(static_cast<std::size_t>(vv::UopRecordCount(file)) == records % 65536);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    const std::size_t split = size < 2 ? 0 : std::min<std::size_t>(size - 2, data[0] | (data[1] << 8));
    const auto squadronBytes = input.subspan(size < 2 ? size : 2, split);
    const auto pilotBytes = input.subspan(size < 2 ? size : 2 + split);

    auto table = vv::ReadSquadronFile(squadronBytes);
    vv::SetProgramSquadrons(table);
    require(vv::SquadronRecordsEnd(squadronBytes) <= squadronBytes.size());
    const auto pilots = vv::ReadPilotsDat(pilotBytes);
    require(vv::PilotsDatRecordsEnd(pilots) <= pilotBytes.size());

    const vv::UopOutput out =
        vv::BuildUopFiles(table, pilots, [](int code) { return std::string(1, 'a' + code % 26); });
    checkFile(out.Planesq, 5);
    checkFile(out.Filelist, 4);
    checkFile(out.Except, 8);
    // An owner gets each type once.
    std::set<std::pair<int, int>> pairs;
    for (std::size_t at = vv::UopHeaderSize; at < out.Planesq.size(); at += 5)
        require(pairs.emplace(out.Planesq[at + 4], out.Planesq[at]).second);
    // The text reader keeps every byte that is no line end.
    std::size_t kept = 0, ends = 0;
    for (const std::string& line : vv::files::SplitAnyLines(input)) kept += line.size();
    for (const std::uint8_t b : input) ends += (b == '\r' || b == '\n');
    require(kept + ends == size);
    return 0;
}
