#include "patches/InstallRecord.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <cstdint>

#include "model/Checksum.h"
#include "model/Files.h"
#include "patches/Originals.h"

namespace vv::patches {
namespace {

// The first version had no times, the second no identities; both are still read (the views then
// read every file of the first, Remove every file of both).
constexpr std::string_view HeadingV1 = "Rezudede Vovevir install record 1";
constexpr std::string_view HeadingV2 = "Rezudede Vovevir install record 2";
constexpr std::string_view Heading = "Rezudede Vovevir install record 3";
// Patch files larger than this are fingerprinted by size alone (a sum of 0): no patch file is near
// it, and a foreign file must not fill the memory.
constexpr std::uint64_t ChecksumLimit = 1ull << 30;
// A record is a few lines per file; one far beyond any patch is no record.
constexpr std::uint64_t RecordLimit = 16ull << 20;

// At most `count` fields (no more than eight); the last, the target, takes the rest of the line, so
// that a file name holding a tab (possible on Linux) is still read. The number of fields found.
std::size_t fields(std::string_view line, std::size_t count, std::array<std::string_view, 8>& out) {
    std::size_t n = 0;
    for (;;) {
        const std::size_t tab = n + 1 == count ? std::string_view::npos : line.find('\t');
        out[n++] = line.substr(0, tab);
        if (tab == std::string_view::npos) return n;
        line.remove_prefix(tab + 1);
    }
}

// The numbers are read by hand: a record holds three or four to a line, thousands of lines, and
// the library's general reader takes several times as long.

// Eight decimal digits at `p` as their value, eight at a time (the times have nineteen); false
// when one of them is no digit.
bool eightDigits(const char* p, std::uint64_t& value) {
    if constexpr (std::endian::native != std::endian::little) {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) {
            if (p[i] < '0' || p[i] > '9') return false;
            v = v * 10 + static_cast<std::uint64_t>(p[i] - '0');
        }
        value = v;
        return true;
    }
    // The first digit in the lowest byte. Each byte is 0x30..0x39 when its high half is 3, and
    // still is 3 with 6 added; then neighbouring digits are merged into pairs, fours and eight.
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    std::uint64_t w = 0;
    std::memcpy(&w, p, 8);
    if (((w & (0xF0 * ones)) | (((w + 0x06 * ones) & (0xF0 * ones)) >> 4)) != 0x33 * ones) return false;
    w -= 0x30 * ones;
    w = (w * 10 + (w >> 8)) & 0x00FF00FF00FF00FFull;
    w = (w * 100 + (w >> 16)) & 0x0000FFFF0000FFFFull;
    value = (w * 10000 + (w >> 32)) & 0xFFFFFFFFull;
    return true;
}

bool number(std::string_view text, std::uint64_t& value) {
    if (text.empty() || text.size() > 20) return false;
    std::uint64_t v = 0;
    std::size_t i = 0;
    for (std::uint64_t eight = 0; i + 8 <= text.size(); i += 8) {
        if (!eightDigits(text.data() + i, eight)) return false;
        v = v * 100000000 + eight;
    }
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // Nineteen digits always fit, and twenty from a 0. Twenty from a 1 wrap around at most once,
    // to below 10^19; from a 2 and up they cannot fit.
    constexpr std::uint64_t twentyDigits = 10000000000000000000ull;
    if (text.size() == 20 && (text.front() > '1' || (text.front() == '1' && v < twentyDigits))) return false;
    value = v;
    return true;
}

bool number(std::string_view text, std::int64_t& value) {
    const bool negative = !text.empty() && text.front() == '-';
    std::uint64_t magnitude = 0;
    if (text.size() > 20 || !number(text.substr(negative ? 1 : 0), magnitude)) return false;
    const auto limit = static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1 : 0);
    if (magnitude > limit) return false;
    value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

// Exactly 16 hexadecimal digits, in either case.
bool checksum(std::string_view text, std::uint64_t& value) {
    if (text.size() != 16) return false;
    static constexpr auto digits = [] {
        std::array<std::int8_t, 256> d{};
        d.fill(-1);
        for (int c = 0; c < 10; ++c) d[static_cast<std::size_t>('0' + c)] = static_cast<std::int8_t>(c);
        for (int c = 0; c < 6; ++c) {
            d[static_cast<std::size_t>('a' + c)] = static_cast<std::int8_t>(10 + c);
            d[static_cast<std::size_t>('A' + c)] = static_cast<std::int8_t>(10 + c);
        }
        return d;
    }();
    std::uint64_t v = 0;
    for (const char c : text) {
        const std::int8_t digit = digits[static_cast<unsigned char>(c)];
        if (digit < 0) return false;
        v = v << 4 | static_cast<std::uint64_t>(digit);
    }
    value = v;
    return true;
}

bool knownReplaced(std::string_view word) {
    if (word == ReplacedByBackup || word == ReplacedByOriginals || word == ReplacedNewFile) return true;
    const std::string_view prefix = ReplacedPatchPrefix;
    return word.size() > prefix.size() && word.substr(0, prefix.size()) == prefix &&
           files::IsPlainName(word.substr(prefix.size()));
}

// The record's numbers are appended in place: a thousand lines of seven or more each.
template <typename Number> void appendNumber(std::string& text, Number v, int base = 10) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, v, base).ptr;
    text.append(digits, end);
}

// A time, or "-" where none could be taken.
void appendTime(std::string& text, const std::optional<std::int64_t>& t) {
    if (t)
        appendNumber(text, *t);
    else
        text += '-';
}

bool time(std::string_view text, std::optional<std::int64_t>& value) {
    if (text == "-") return true;
    std::int64_t v = 0;
    if (!number(text, v)) return false;
    value = v;
    return true;
}

// The part of an identity that the times and the size of an entry do not hold, "CHANGE:DEVICE:INDEX",
// or "-" where none could be taken.
void appendMark(std::string& text, const std::optional<files::Identity>& id) {
    if (!id) {
        text += '-';
        return;
    }
    appendNumber(text, id->change);
    text += ':';
    appendNumber(text, id->device);
    text += ':';
    appendNumber(text, id->index);
}

// An identity of the entry's size and `written` time, from its mark; a mark needs the time.
bool mark(std::string_view text, std::uint64_t size, const std::optional<std::int64_t>& written,
          std::optional<files::Identity>& value) {
    if (text == "-") return true;
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos || !written) return false;
    files::Identity id{size, *written, 0, 0, 0};
    if (!number(text.substr(0, first), id.change) || !number(text.substr(first + 1, second - first - 1), id.device) ||
        !number(text.substr(second + 1), id.index))
        return false;
    value = id;
    return true;
}

bool identityStill(const std::optional<std::int64_t>& written, const std::optional<files::Identity>& recorded,
                   const std::optional<files::Identity>& now) {
    return now && recorded && written && recorded->ChangeKept() && recorded->change < *written && *now == *recorded;
}

bool stampStill(const std::optional<std::int64_t>& written, std::uint64_t size, const std::optional<std::int64_t>& time,
                const std::optional<files::Stamp>& now) {
    return now && time && written && *time < *written && now->size == size && now->time == *time;
}

// Sixteen hexadecimal digits.
void appendHex(std::string& text, std::uint64_t v) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, v, 16).ptr;
    text.append(16 - static_cast<std::size_t>(end - digits), '0');
    text.append(digits, end);
}

} // namespace

const PlacedFile* InstallRecord::find(std::string_view target) const {
    const auto same = [](const std::string& entry, std::string_view other) {
        return entry == other || files::EqualsNoCase(entry, other);
    };
    if (indexed_ != Files.size() || byTarget_.size() < 2 * Files.size() || byTarget_.empty()) {
        std::size_t size = 16;
        while (size < 2 * Files.size()) size *= 2;
        byTarget_.assign(size, {});
        for (std::size_t k = 0; k < Files.size(); ++k) {
            const std::uint64_t hash = files::HashNoCase(Files[k].Target);
            std::size_t i = hash & (size - 1);
            // The newest entry wins: a file placed twice (a patch holding it in two type folders)
            // is the later copy.
            while (byTarget_[i].entry != 0 &&
                   !(byTarget_[i].hash == hash && same(Files[byTarget_[i].entry - 1].Target, Files[k].Target)))
                i = (i + 1) & (size - 1);
            byTarget_[i] = {hash, k + 1};
        }
        indexed_ = Files.size();
    }
    const std::uint64_t hash = files::HashNoCase(target);
    const std::size_t mask = byTarget_.size() - 1;
    for (std::size_t i = hash & mask; byTarget_[i].entry != 0; i = (i + 1) & mask)
        if (const PlacedFile& placed = Files[byTarget_[i].entry - 1]; byTarget_[i].hash == hash && same(placed.Target, target))
            return &placed;
    return nullptr;
}

bool InstallRecord::placedStill(const PlacedFile& placed, const std::optional<files::Stamp>& now) const {
    return stampStill(Written, placed.Size, placed.Time, now);
}

bool InstallRecord::sourceStill(const PlacedFile& placed, const std::optional<files::Stamp>& source) const {
    return stampStill(Written, placed.Size, placed.SourceTime, source);
}

bool InstallRecord::placedUnchanged(const PlacedFile& placed, const std::optional<files::Identity>& now) const {
    return identityStill(Written, placed.PlacedIdentity, now);
}

bool InstallRecord::sourceUnchanged(const PlacedFile& placed, const std::optional<files::Identity>& source) const {
    return identityStill(Written, placed.SourceIdentity, source);
}

std::string InstallRecordFile(const std::string& patch) {
    return files::Join(InstallRecordFolder, patch + ".txt");
}

std::string InstallRecordText(const InstallRecord& record) {
    std::string text;
    text.reserve(Heading.size() + 2 + record.Files.size() * (130 + (record.Files.empty() ? 0 : record.Files[0].Target.size())));
    text += Heading;
    text += "\r\n";
    // Appended piece by piece: a record of a thousand files would otherwise build each line from
    // a chain of temporaries.
    for (const PlacedFile& f : record.Files) {
        appendNumber(text, f.Size);
        text += '\t';
        appendHex(text, f.Sum);
        text += '\t';
        appendTime(text, f.Time);
        text += '\t';
        appendTime(text, f.SourceTime);
        text += '\t';
        appendMark(text, f.PlacedIdentity);
        text += '\t';
        appendMark(text, f.SourceIdentity);
        text += '\t';
        text += f.Replaced;
        text += '\t';
        text += f.Target;
        text += "\r\n";
    }
    return text;
}

std::optional<InstallRecord> ParseInstallRecord(std::string_view text) {
    InstallRecord record;
    bool headed = false;
    int version = 0;
    std::size_t lines = 0;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) ++lines;
    record.Files.reserve(lines);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!headed) {
            version = line == Heading ? 3 : line == HeadingV2 ? 2 : line == HeadingV1 ? 1 : 0;
            if (version == 0) return std::nullopt;
            headed = true;
            continue;
        }
        if (line.empty()) continue;
        // Version 1: size, sum, replaced, target; version 2 puts the two times after the sum, and
        // version 3 the two marks of the identities after the times.
        const std::size_t count = version == 3 ? 8 : version == 2 ? 6 : 4;
        std::array<std::string_view, 8> f;
        const std::size_t found = fields(line, count, f);
        PlacedFile placed;
        const std::size_t replaced = count - 2;
        if (found != count || !number(f[0], placed.Size) || !checksum(f[1], placed.Sum) ||
            !knownReplaced(f[replaced]) || f[replaced + 1].empty())
            return std::nullopt;
        if (version >= 2 && (!time(f[2], placed.Time) || !time(f[3], placed.SourceTime))) return std::nullopt;
        if (version >= 3 && (!mark(f[4], placed.Size, placed.Time, placed.PlacedIdentity) ||
                             !mark(f[5], placed.Size, placed.SourceTime, placed.SourceIdentity)))
            return std::nullopt;
        placed.Replaced = std::string(f[replaced]);
        placed.Target = std::string(f[replaced + 1]);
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
        auto parsed =
            ParseInstallRecord(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        if (parsed) {
            read.state = RecordRead::State::Read;
            read.record = std::move(*parsed);
            if (const auto stamp = files::StampOf(file)) read.record.Written = stamp->time;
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
                   int removed, const FileNow* given, const std::optional<files::Stamp>* seen) {
    const PlacedFile* placed = record ? record->find(target) : nullptr;
    if (!placed) return false;
    if (seen) {
        if (record->placedStill(*placed, *seen)) return false;
        for (const InstallRecord& other : others)
            if (const PlacedFile* theirs = other.find(target); theirs && other.placedStill(*theirs, *seen)) return false;
    }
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
