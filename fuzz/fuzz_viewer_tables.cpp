// The file viewer's record tables: a counted table of 4, 8 or 5-byte records, and the 41-byte
// owner name records, from bytes that may be short or claim more records than they hold.
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/AppState.h"
#include "patches/FileViewer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static vv::AppState app;
    const std::span<const std::uint8_t> bytes(data, size);
    const vv::patches::OwnerTable owners = vv::patches::ReadOwnerTable(bytes, size % 2 == 0);
    std::size_t seen = 0;
    for (const auto kind : {vv::patches::TableKind::FileList, vv::patches::TableKind::Except,
                            vv::patches::TableKind::PlaneSquadrons, vv::patches::TableKind::SquadronNames,
                            vv::patches::TableKind::PilotNames})
        for (const std::string& line : vv::patches::TableLines(kind, bytes, owners)) seen += line.size();
    volatile std::size_t sink = seen;
    (void)sink;
    return 0;
}
