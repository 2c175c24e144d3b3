#pragma once
// The install record "patchlog\NAME.txt" of the program folder: for every file an Add placed, the
// path it was placed at, its size, checksum and identity, and where the file it replaced went.
// Remove uses it to tell a file the player changed since the install (kept, not overwritten) from
// the patch's own; the Patches and Files screen uses it to tell what a Remove would do. A patch
// installed before the records existed has none and is handled without one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Bytes.h"
#include "model/Files.h"

namespace vv::patches {

inline constexpr const char* InstallRecordFolder = "patchlog";

// Where the file a patch replaced went when the patch was installed.
inline constexpr const char* ReplacedByBackup = "backup set";
inline constexpr const char* ReplacedByOriginals = "originals";
inline constexpr const char* ReplacedNewFile = "new file";
inline constexpr const char* ReplacedPatchPrefix = "patch "; // + the patch whose copy it was

struct PlacedFile {
    std::string Target; // a program path: "..\data\simpatch\x.dat", "date\170415\x.dat"
    std::uint64_t Size = 0;
    std::uint64_t Sum = 0;
    std::string Replaced; // one of the words above
    // The placed file's write time right after it was placed, and that of the patch's file it was
    // copied from (files::Stamp times); none in a record of the first version, which had no times.
    std::optional<std::int64_t> Time;
    std::optional<std::int64_t> SourceTime;
    // The placed file's identity at the same moment, and the patch file's (files::Identity: which
    // file it is, its size, write and change times); none in a record before the third version, nor
    // where the sizes differed.
    std::optional<files::Identity> PlacedIdentity;
    std::optional<files::Identity> SourceIdentity;
};

struct InstallRecord {
    std::vector<PlacedFile> Files;
    // The entry for `target` (compared without regard to case, as the simulator's file system
    // does), or nullptr.
    const PlacedFile* find(std::string_view target) const;

    // When the record file was written (as the disk says; not part of its text).
    std::optional<std::int64_t> Written;
    // True when the file seen as `now` (the entry's target) or `source` (the patch's file it was
    // copied from) still has the stamp the record took: the same size and write time, a time older
    // than the record itself. A time as new as the record may be shared with a write made just
    // after it (the clock ticks coarsely), so it proves nothing. The views take such a file to be
    // what the patch placed without reading it; Remove always compares contents.
    bool placedStill(const PlacedFile& placed, const std::optional<files::Stamp>& now) const;
    bool sourceStill(const PlacedFile& placed, const std::optional<files::Stamp>& source) const;
    // What Remove goes by without reading a file: true when the target seen as `now` (or the
    // patch's file, `source`) is still the very file the record took, unchanged since: the same
    // identity, changed last before the record was written, with a change time the disk keeps
    // (files::Identity::ChangeKept). The system sets the change time on every change and the tools
    // that set times back leave it alone, so only a change within the tick of the clock in which
    // the file was last changed could go unseen; one as new as the record may be such a change.
    bool placedUnchanged(const PlacedFile& placed, const std::optional<files::Identity>& now) const;
    bool sourceUnchanged(const PlacedFile& placed, const std::optional<files::Identity>& source) const;

private:
    // The entries by target: an open-addressed table of files::HashNoCase of the target and the
    // entry's place + 1 (0: free), at least twice the size of Files, made on the first find after a
    // change of Files. No copy of any target is made for it.
    struct Slot {
        std::uint64_t hash = 0;
        std::size_t entry = 0;
    };
    mutable std::vector<Slot> byTarget_;
    mutable std::size_t indexed_ = 0;
};

std::string InstallRecordFile(const std::string& patch);

// The record's text and its reader. A record any of whose lines cannot be read is damaged as a
// whole: nullopt.
std::string InstallRecordText(const InstallRecord& record);
std::optional<InstallRecord> ParseInstallRecord(std::string_view text);

// The record of `patch` as the disk has it.
struct RecordRead {
    enum class State { None, Damaged, Read } state = State::None;
    InstallRecord record;
    std::string message; // for Damaged: what the user is told
};
RecordRead ReadInstallRecord(const std::string& patch);

// The size and checksum of a file as it is now; nullopt when it cannot be read.
std::optional<PlacedFile> Fingerprint(const std::string& target);
// The entry for a file just copied to `target` (files::Copy told what it copied), as Fingerprint
// would give it, without reading the file back.
PlacedFile FingerprintOfCopy(const std::string& target, std::uint64_t size, std::uint64_t sum);

// A simulator file as it is now, read once for every check that needs its bytes.
struct FileNow {
    std::optional<PlacedFile> print; // nullopt: missing or unreadable
    Bytes bytes;                      // what it holds, when it was read whole (not above the checksum limit)
    bool whole = false;
};
// Reads `target` into `now` (its storage reused).
void ReadNow(const std::string& target, FileNow& now);

// True when the file at the record's target is there and no longer what the patch placed.
bool ChangedSinceInstall(const PlacedFile& placed);

// True when the simulator file `target`, placed by entry `removed` of `inUse` from its file at
// `relative` ("simpatch\x.dat"), was changed by the player since: it differs from what `record`
// says was placed, and it is neither another patch's copy (what `others`, the records of the other
// patches in use, say they placed, or their file at `relative`) nor the file the program would put
// back (an earlier, unfinished Remove put it there). False without a record or an entry for the
// target. `now`, when given, is the target as ReadNow read it (for a caller that needs its bytes
// too); else it is read here, when the record has an entry for it. With `seen`, the target's stamp as
// a view just took it, a target whose stamp is still the one a record took
// (InstallRecord::placedStill) counts as unchanged without a read; Remove passes none and compares
// contents.
bool PlayerChanged(const InstallRecord* record, const std::vector<InstallRecord>& others,
                   const std::string& target, const std::string& relative, const std::vector<std::string>& inUse,
                   int removed, const FileNow* now = nullptr, const std::optional<files::Stamp>* seen = nullptr);

// The records of the patches of `inUse` but entry `skip` that have a readable one.
std::vector<InstallRecord> OtherRecords(const std::vector<std::string>& inUse, int skip);

} // namespace vv::patches
