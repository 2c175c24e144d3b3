// The roster search and the roster records: the signature search over a whole save, the walks back
// over the first pilot's lists, then the records and the list after them where the search put them.
// Inputs too short to hold a save also go to the record reader directly (count in the first byte,
// records from offset 4), so that the record layout is explored without first finding a signature.
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/PilotRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::size_t seen = 0;
    if (const auto place = vv::FindRosterInSave(bytes)) {
        const auto records = vv::ReadRosterRecords(bytes, place->RosterStart, place->RosterCount);
        seen += records.Pilots.size() + records.Following.size();
    } else if (size > 0 && size < vv::PlayerRecordStart) {
        const auto records = vv::ReadRosterRecords(bytes, 4, data[0]);
        for (const vv::PilotRecord& r : records.Pilots)
            seen +=
                vv::PilotNameText(r.LastNameField).size() + vv::PhotoPath(vv::PhotoName(r.PhotoField)).size();
        seen += records.Following.size();
    }
    volatile std::size_t sink = seen;
    (void)sink;
    return 0;
}
