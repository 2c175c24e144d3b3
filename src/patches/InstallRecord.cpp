#include "patches/InstallRecord.h"

#include <algorithm>
#include <charconv>

#include "model/Checksum.h"
#include "model/Files.h"
#include "patches/Originals.h"

namespace vv::patches {
namespace {

constexpr std::string_view Heading = "Rezudede Vovevir install record 1";
// Patch files larger than this are fingerprinted by size alone (a sum of 0): no patch file is near
// it, and a foreign file must not fill the memory.
constexpr std::uint64_t ChecksumLimit = 1ull << 30;
// A record is a few lines per file; one far beyond any patch is no record.
constexpr std::uint64_t RecordLimit = 16ull << 20;

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (;;) {
        const std::size_t tab = line.find('\t');
        out.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return out;
        line.remove_prefix(tab + 1);
    }
}

template <typename T> bool number(std::string_view text, T& value, int base) {
    if (text.empty() || text.size() > 20) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

bool knownReplaced(std::string_view word) {
    if (word == ReplacedByBackup || word == ReplacedByOriginals || word == ReplacedNewFile) return true;
    const std::string_view prefix = ReplacedPatchPrefix;
    return word.size() > prefix.size() && word.substr(0, prefix.size()) == prefix &&
           files::IsPlainName(word.substr(prefix.size()));
}

std::string hex(std::uint64_t v) {
    char text[17];
    const auto end = std::to_chars(text, text + sizeof text, v, 16).ptr;
    return std::string(16 - static_cast<std::size_t>(end - text), '0') + std::string(text, end);
}

} // namespace

const PlacedFile* InstallRecord::find(std::string_view target) const {
    if (indexed_ != Files.size() || byTarget_.size() > Files.size()) {
        byTarget_.clear();
        // The newest entry wins: a file placed twice (a patch holding it in two type folders) is
        // the later copy.
        for (std::size_t k = 0; k < Files.size(); ++k) byTarget_[files::LowerAscii(Files[k].Target)] = k;
        indexed_ = Files.size();
    }
    const auto it = byTarget_.find(files::LowerAscii(target));
    return it == byTarget_.end() ? nullptr : &Files[it->second];
}

std::string InstallRecordFile(const std::string& patch) {
    return files::Join(InstallRecordFolder, patch + ".txt");
}

std::string InstallRecordText(const InstallRecord& record) {
    std::string text(Heading);
    text += "\r\n";
    for (const PlacedFile& f : record.Files)
        text += std::to_string(f.Size) + "\t" + hex(f.Sum) + "\t" + f.Replaced + "\t" + f.Target + "\r\n";
    return text;
}

std::optional<InstallRecord> ParseInstallRecord(std::string_view text) {
    InstallRecord record;
    bool headed = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!headed) {
            if (line != Heading) return std::nullopt;
            headed = true;
            continue;
        }
        if (line.empty()) continue;
        const std::vector<std::string_view> f = fields(line);
        PlacedFile placed;
        if (f.size() != 4 || f[1].size() != 16 || !number(f[0], placed.Size, 10) ||
            !number(f[1], placed.Sum, 16) || !knownReplaced(f[2]) || f[3].empty())
            return std::nullopt;
        placed.Replaced = std::string(f[2]);
        placed.Target = std::string(f[3]);
        record.Files.push_back(std::move(placed));
    }
    if (!headed) return std::nullopt;
    return record;
}

RecordRead ReadInstallRecord(const std::string& patch) {
    RecordRead read;
    if (!files::IsPlainName(patch)) return read;
    const std::string file = InstallRecordFile(patch);
    if (!files::Exists(file)) return read;
    // Read once: an operation need not keep it (every file it changes would be looked at for it).
    Bytes bytes;
    if (files::ReadFresh(file, RecordLimit, bytes)) {
        const auto parsed =
            ParseInstallRecord(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        if (parsed) {
            read.state = RecordRead::State::Read;
            read.record = *parsed;
            return read;
        }
    }
    read.state = RecordRead::State::Damaged;
    read.message = "The install record " + files::NativePath(file) + " of the patch " + files::ShownName(patch) +
                   " cannot be read. Its files are handled as for a patch installed without one: a file "
                   "changed since the install is not told apart from the patch's own.";
    return read;
}

void ReadNow(const std::string& target, FileNow& now) {
    now.print.reset();
    now.whole = files::ReadFresh(target, ChecksumLimit, now.bytes);
    if (now.whole) {
        now.print = PlacedFile{target, now.bytes.size(), ContentChecksum(now.bytes), {}};
        return;
    }
    // Not read: missing, unreadable, or too large to be summed (then the size stands alone).
    if (const std::optional<std::uint64_t> length = files::Length(target); length && *length > ChecksumLimit)
        now.print = PlacedFile{target, *length, 0, {}};
}

std::optional<PlacedFile> Fingerprint(const std::string& target) {
    FileNow now;
    ReadNow(target, now);
    return now.print;
}

PlacedFile FingerprintOfCopy(const std::string& target, std::uint64_t size, std::uint64_t sum) {
    return {target, size, size <= ChecksumLimit ? sum : 0, {}};
}

bool ChangedSinceInstall(const PlacedFile& placed) {
    if (!files::Exists(placed.Target)) return false;
    const std::optional<PlacedFile> now = Fingerprint(placed.Target);
    return !now || now->Size != placed.Size || now->Sum != placed.Sum;
}

std::vector<InstallRecord> OtherRecords(const std::vector<std::string>& inUse, int skip) {
    std::vector<InstallRecord> records;
    for (std::size_t i = 0; i < inUse.size(); ++i) {
        if (static_cast<int>(i) == skip) continue;
        RecordRead read = ReadInstallRecord(inUse[i]);
        if (read.state == RecordRead::State::Read) records.push_back(std::move(read.record));
    }
    return records;
}

bool PlayerChanged(const InstallRecord* record, const std::vector<InstallRecord>& others,
                   const std::string& target, const std::string& relative, const std::vector<std::string>& inUse,
                   int removed, const FileNow* given) {
    const PlacedFile* placed = record ? record->find(target) : nullptr;
    if (!placed) return false;
    FileNow read;
    if (!given) ReadNow(target, read);
    const FileNow& file = given ? *given : read;
    // A file that is gone was not changed; one that is there but cannot be read is not the patch's.
    if (!file.print && !files::Exists(target)) return false;
    const std::optional<PlacedFile>& now = file.print;
    const auto same = [&](const PlacedFile* p) { return p && now && p->Size == now->Size && p->Sum == now->Sum; };
    if (same(placed)) return false;
    // A later patch placed its own copy over it: the records say so even where the patches write
    // their type folders in another case.
    for (const InstallRecord& other : others)
        if (same(other.find(target))) return false;
    // The bytes in hand are compared, not read again.
    const auto sameAs = [&](const std::string& other) {
        return file.whole ? files::HoldsBytes(other, file.bytes) : SameContent(target, other);
    };
    const std::vector<std::string> copies = PatchCopies(inUse, relative, removed);
    if (std::any_of(copies.begin(), copies.end(), sameAs)) return false;
    const std::optional<std::string> source = OriginalSource(target);
    return !source || !sameAs(*source);
}

} // namespace vv::patches
