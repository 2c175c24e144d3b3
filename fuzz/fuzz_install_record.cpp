// The install record "patchlog\NAME.txt": whatever the bytes, the reader gives a record or refuses
// the whole file, a record names only sources it knows, and what it gives is written back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/Files.h"
#include "patches/InstallRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vv::patches;
    const auto record = ParseInstallRecord(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!record) return 0;
    for (const PlacedFile& f : record->Files) {
        if (f.Target.empty()) __builtin_trap();
        const std::string_view r = f.Replaced;
        if (r.starts_with(ReplacedPatchPrefix)) {
            if (!vv::files::IsPlainName(r.substr(std::string_view(ReplacedPatchPrefix).size()))) __builtin_trap();
        } else if (r != ReplacedByBackup && r != ReplacedByOriginals && r != ReplacedNewFile) {
            __builtin_trap();
        }
    }
    const auto again = ParseInstallRecord(InstallRecordText(*record));
    if (!again || again->Files.size() != record->Files.size()) __builtin_trap();
    for (std::size_t k = 0; k < record->Files.size(); ++k) {
        const PlacedFile& a = record->Files[k];
        const PlacedFile& b = again->Files[k];
        if (a.Target != b.Target || a.Size != b.Size || a.Sum != b.Sum || a.Replaced != b.Replaced ||
            a.Time != b.Time || a.SourceTime != b.SourceTime || a.PlacedIdentity != b.PlacedIdentity ||
            a.SourceIdentity != b.SourceIdentity)
            __builtin_trap();
        // An identity is of the entry's own size and time.
        if (a.PlacedIdentity && (a.PlacedIdentity->size != a.Size || a.PlacedIdentity->time != a.Time)) __builtin_trap();
        if (a.SourceIdentity && (a.SourceIdentity->size != a.Size || a.SourceIdentity->time != a.SourceTime))
            __builtin_trap();
    }
    return 0;
}
