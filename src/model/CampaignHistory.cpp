#include "model/CampaignHistory.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

#include "model/AppState.h"
#include "model/CampaignSummary.h"
#include "model/Checksum.h"
#include "model/Files.h"
#include "model/HeldFolder.h"
#include "model/PilotRecords.h"
#include "model/Slots.h"
#include "model/Tables.h"

namespace vv {
namespace {

namespace fs = std::filesystem;

constexpr const char* pointHeader = "Rezudede Vovevir restore point";
constexpr const char* deletedHeader = "Rezudede Vovevir deleted campaign";
constexpr const char* pointManifest = "point.txt";
constexpr const char* deletedManifest = "deleted.txt";
constexpr const char* pilotCopy = "pilot";
constexpr std::uint64_t manifestLimit = 64 * 1024;
constexpr std::uint64_t slotDigitsOffset = 62;

long processId() {
#if defined(_WIN32)
    return static_cast<long>(::_getpid());
#else
    return static_cast<long>(::getpid());
#endif
}

std::atomic<unsigned> folderCounter{0};

// "20170105-104500": the sortable part of a point's or a deleted campaign's name.
std::string stampOf(const Moment& m) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", m.Year % 10000, m.Month % 100, m.Day % 100,
                  m.Hour % 100, m.Minute % 100, m.Second % 100);
    return text;
}

std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<Moment> momentFrom(std::string_view digits14) {
    if (digits14.size() != 14) return std::nullopt;
    Moment m;
    const auto y = digitsAt(digits14, 0, 4), mo = digitsAt(digits14, 4, 2), d = digitsAt(digits14, 6, 2),
               h = digitsAt(digits14, 8, 2), mi = digitsAt(digits14, 10, 2), s = digitsAt(digits14, 12, 2);
    if (!y || !mo || !d || !h || !mi || !s || *mo < 1 || *mo > 12 || *d < 1 || *d > 31 || *h > 23 || *mi > 59 ||
        *s > 60)
        return std::nullopt;
    m.Year = *y, m.Month = *mo, m.Day = *d, m.Hour = *h, m.Minute = *mi, m.Second = *s;
    return m;
}

// A folder name "YYYYMMDD-HHMMSS-NNN", and the moment in it.
bool isEntryName(std::string_view name) {
    return name.size() == 19 && name[8] == '-' && name[15] == '-' && digitsAt(name, 16, 3) &&
           momentFrom(std::string(name.substr(0, 8)) + std::string(name.substr(9, 6)));
}
std::optional<Moment> momentOfName(std::string_view name) {
    if (!isEntryName(name)) return std::nullopt;
    return momentFrom(std::string(name.substr(0, 8)) + std::string(name.substr(9, 6)));
}

// The next name after the newest one among `sorted`, so that the order of names is the order of
// making even when the clock stands still or goes back.
std::optional<std::string> nextName(const Moment& when, const std::vector<std::string>& sorted) {
    const std::string stamp = stampOf(when);
    const auto last = std::find_if(sorted.rbegin(), sorted.rend(), [](const std::string& n) { return isEntryName(n); });
    const std::string newest = last == sorted.rend() ? std::string() : *last;
    if (newest.empty() || newest.substr(0, 15) < stamp) return stamp + "-001";
    const int counter = *digitsAt(newest, 16, 3) + 1;
    if (counter > 999) return std::nullopt;
    char tail[8];
    std::snprintf(tail, sizeof tail, "-%03d", counter);
    return newest.substr(0, 15) + tail;
}

std::string hex16(std::uint64_t v) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(v));
    return text;
}

fs::file_type typeOf(const fs::path& p) {
    return files::EntryType(p);
}

// Reads a file inside the history, never through a link, and no more than `limit` bytes.
bool readKept(const fs::path& p, std::uint64_t limit, Bytes& into) {
    into.clear();
    if (typeOf(p) != fs::file_type::regular) return false;
    std::error_code ec;
    const auto size = fs::file_size(p, ec);
    if (ec || size > limit) return false;
    std::FILE* f = files::OpenReal(p, "rb");
    if (!f) return false;
    into.resize(static_cast<std::size_t>(size));
    const bool ok = size == 0 || std::fread(into.data(), 1, into.size(), f) == into.size();
    const bool atEnd = std::fgetc(f) == EOF;
    std::fclose(f);
    if (!ok || !atEnd) into.clear();
    return ok && atEnd;
}

bool writeNew(const fs::path& p, std::span<const std::uint8_t> bytes) {
    std::FILE* f = files::OpenReal(p, "wb");
    if (!f) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

bool writeNewText(const fs::path& p, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return writeNew(p, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The entries of a history or deleted folder: names of points (not the temporary folders of one
// being made), sorted oldest first.
std::vector<std::string> entryNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    if (typeOf(folder) != fs::file_type::directory) return names;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = files::SystemName(it->path().filename());
        if (!name.empty() && name[0] != '.') names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A folder being made when the program was stopped: its process is gone (or it is this one, which
// makes one entry at a time).
bool isStaleTemporary(const std::string& name) {
    const auto owner = files::TemporaryOwner(name);
    return owner && files::TemporaryOwnerGone(*owner);
}

void removeStaleFolders(const fs::path& folder) {
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (isStaleTemporary(files::SystemName(it->path().filename()))) stale.push_back(it->path());
    // A stale temporary that stays is found and removed again next time.
    for (const fs::path& p : stale) (void)files::RemoveTreeReal(p);
}

// The name an entry is made or removed under, which no listing takes for an entry.
std::string temporaryName(const std::string& name) {
    return "." + name + ".vv" + std::to_string(processId()) + "-" + std::to_string(folderCounter++) + ".tmp";
}

fs::path temporaryFolder(const fs::path& folder, const std::string& name) {
    return folder / files::SystemPath(temporaryName(name));
}

// The folder the entries live in, made where missing; empty (with `problem`) when it is not a
// plain folder.
fs::path ownFolder(const std::string& programPath, std::string& problem) {
    // What is not a folder afterwards is told just below.
    (void)files::CreateFolder(programPath);
    const fs::path real = files::Resolve(programPath);
    if (typeOf(real) != fs::file_type::directory) {
        problem = files::NativePath(programPath) + " is not a folder";
        return {};
    }
    return real;
}

// An entry goes by first taking a temporary name, so that a crash while its files are removed
// leaves no half entry under its own name (the temporary one is cleared away later).
bool discard(const fs::path& folder, const std::string& name) {
    const fs::path doomed = temporaryFolder(folder, name);
    std::error_code ec;
    fs::rename(folder / files::SystemPath(name), doomed, ec);
    if (ec) return files::RemoveTreeReal(folder / files::SystemPath(name)).ok();
    // Under its temporary name it is no entry any more; what stays is cleared away later.
    (void)files::RemoveTreeReal(doomed);
    return true;
}

void pruneTo(const fs::path& folder, std::size_t keep) {
    std::vector<std::string> names = entryNames(folder);
    for (std::size_t i = 0; i + keep < names.size(); ++i) discard(folder, names[i]);
}

// What a manifest says about one kept file.
struct KeptEntry {
    std::string name;
    std::uint64_t size = 0;
    std::uint64_t sum = 0;
    std::string seen; // the identity of the file it was taken from (files::FileIdentity); may be empty
};

std::string manifestLine(const KeptEntry& e) {
    std::string line = "file=" + e.name + " " + std::to_string(e.size) + " " + hex16(e.sum);
    if (!e.seen.empty()) line += " " + e.seen;
    return line;
}


// The identity of a campaign file by its program path: looked at first where the path names it as
// written (the program's own names, and usually the simulator's), else where the file layer finds
// it in another letter case.
std::string identityOfFile(const std::string& programPath) {
#if !defined(_WIN32)
    std::string written = programPath;
    std::replace(written.begin(), written.end(), '\\', '/');
    if (std::string identity = files::FileIdentity(written); !identity.empty()) return identity;
#endif
    return files::FileIdentity(files::Resolve(programPath));
}

struct Manifest {
    std::optional<Moment> when;
    std::string what;
    std::vector<KeptEntry> kept;
};

std::optional<CampaignFile> fileNamed(std::string_view name) {
    for (CampaignFile f : AllCampaignFiles)
        if (KeptName(f) == name) return f;
    return std::nullopt;
}

std::optional<std::uint64_t> number(std::string_view text) {
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

std::optional<std::uint64_t> hexNumber(std::string_view text) {
    std::uint64_t v = 0;
    if (text.size() != 16) return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// Reads the text of a manifest of `header`; an empty problem when it is sound. Each kept file must
// be a known name at most once, within its size limit.
Manifest parseManifest(std::span<const std::uint8_t> bytes, const char* manifestName, const char* header,
                       std::string& problem) {
    Manifest m;
    const std::vector<std::string> lines = files::SplitLines(bytes);
    if (lines.empty() || lines[0] != header) {
        problem = std::string(manifestName) + " is damaged";
        return m;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("when=", 0) == 0) {
            m.when = momentFrom(std::string_view(line).substr(5));
        } else if (line.rfind("what=", 0) == 0) {
            m.what = line.substr(5);
        } else if (line.rfind("file=", 0) == 0) {
            const std::string_view rest = std::string_view(line).substr(5);
            const auto a = rest.find(' ');
            const auto b = a == std::string_view::npos ? a : rest.find(' ', a + 1);
            if (b == std::string_view::npos) {
                problem = std::string(manifestName) + " is damaged";
                return m;
            }
            const auto c = rest.find(' ', b + 1);
            const std::string name(rest.substr(0, a));
            const auto size = number(rest.substr(a + 1, b - a - 1));
            const auto sum = hexNumber(rest.substr(b + 1, c == std::string_view::npos ? c : c - b - 1));
            const std::string seen(c == std::string_view::npos ? std::string_view() : rest.substr(c + 1));
            const auto which = fileNamed(name);
            if (!which || !size || !sum || *size > KeptSizeLimit(*which) ||
                std::any_of(m.kept.begin(), m.kept.end(), [&](const KeptEntry& e) { return e.name == name; })) {
                problem = std::string(manifestName) + " is damaged";
                return m;
            }
            m.kept.push_back({name, *size, *sum, seen});
        }
    }
    if (!m.when) {
        problem = std::string(manifestName) + " is damaged";
        return m;
    }
    if (std::none_of(m.kept.begin(), m.kept.end(),
                     [](const KeptEntry& e) { return e.name == KeptName(CampaignFile::Dat); })) {
        problem = "it holds no campaign save";
        return m;
    }
    return m;
}

// Reads the manifest of the entry `folder`, and checks that every file it names is there, a plain
// file of its length; an empty problem when it is sound.
Manifest readManifest(const fs::path& folder, const char* manifestName, const char* header, std::string& problem) {
    Manifest m;
    if (typeOf(folder) == fs::file_type::symlink) {
        problem = "it is a link";
        return m;
    }
    if (typeOf(folder) != fs::file_type::directory) {
        problem = "it is not a folder";
        return m;
    }
    Bytes bytes;
    const fs::path file = folder / manifestName;
    if (typeOf(file) == fs::file_type::not_found) {
        problem = std::string(manifestName) + " is missing";
        return m;
    }
    if (!readKept(file, manifestLimit, bytes)) {
        problem = std::string(manifestName) + " cannot be read";
        return m;
    }
    m = parseManifest(bytes, manifestName, header, problem);
    if (!problem.empty()) return m;
    // Lengths only: the contents are checked when the files are used.
    for (const KeptEntry& e : m.kept) {
        const fs::path p = folder / files::SystemPath(e.name);
        const auto type = typeOf(p);
        std::error_code ec;
        if (type == fs::file_type::not_found) problem = e.name + " is missing";
        else if (type == fs::file_type::symlink) problem = e.name + " is a link";
        else if (type != fs::file_type::regular) problem = e.name + " is not a file";
        else if (fs::file_size(p, ec) != e.size || ec) problem = e.name + " has the wrong length";
        if (!problem.empty()) return m;
    }
    return m;
}

// Reads every kept file of a sound manifest and checks it against its checksum.
bool readKeptFiles(const fs::path& folder, const Manifest& m, PointFiles& out, std::string& problem) {
    for (const KeptEntry& e : m.kept) {
        const CampaignFile which = *fileNamed(e.name);
        Bytes bytes;
        if (!readKept(folder / e.name, KeptSizeLimit(which), bytes)) {
            problem = e.name + " cannot be read";
            return false;
        }
        if (bytes.size() != e.size || ContentChecksum(bytes) != e.sum) {
            problem = e.name + " is damaged";
            return false;
        }
        out.files[static_cast<std::size_t>(which)] = std::move(bytes);
    }
    return true;
}

std::string manifestTime(const Moment& m) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", m.Year % 10000, m.Month % 100, m.Day % 100,
                  m.Hour % 100, m.Minute % 100, m.Second % 100);
    return text;
}

// Where a description may not break its line.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

// The present files of a slot. False, with `problem`, when one is there but cannot be taken.
bool readPresent(int slot, PointFiles& present, std::string& problem) {
    for (CampaignFile f : AllCampaignFiles) {
        const std::string path = CampaignFilePath(slot, f);
        if (!files::Exists(path) || files::IsFolder(path)) continue;
        Bytes bytes;
        if (!files::ReadInto(path, KeptSizeLimit(f), bytes)) {
            problem = files::NativePath(path) + (files::TooLarge(path, KeptSizeLimit(f)) ? " is too large to keep"
                                                                                         : " cannot be read");
            return false;
        }
        present.files[static_cast<std::size_t>(f)] = std::move(bytes);
    }
    return true;
}

std::string pointFailed(const std::string& problem) {
    return "No restore point could be made (" + problem + "), so the campaign was not changed.";
}

// What the last point made left in its history folder, so that the next one (of the same campaign,
// as a rule) need not list the folder and read the newest description again. It stands only while
// the folder is as that point left it: a change of its entries since, by this program or another,
// moves the folder's stamp.
struct LastPoint {
    std::string stamp;              // HeldFolder::Stamp once the point was made
    std::vector<std::string> names; // the entries then, sorted
    std::string newest;             // the point made
    Manifest manifest;              // its description
    std::array<std::optional<HeldFolder::Entry>, AllCampaignFiles.size()> copies; // its files, by CampaignFile
};
LastPoint lastPoint;

// What moves or copies a whole history folder, or the pilot folder with it, leaves no last point
// to go by.
void forgetLastPoint() { lastPoint = {}; }

// The history folder of a slot, held open, made where missing; not held (with `problem`) when it is
// not a plain folder.
HeldFolder openHistory(int slot, std::string& problem) {
    // Usually the folders are there as written, and none of them is a link.
    HeldFolder history;
    if (history.OpenBelow("pilots/campgn" + SlotTag(slot) + "/" + HistoryFolderName)) return history;
    // Folders that cannot be made fail the history's, which is told.
    (void)files::CreateFolder("pilots");
    (void)files::CreateFolder("pilots\\campgn" + SlotTag(slot));
    const fs::path real = ownFolder(HistoryFolder(slot), problem);
    if (!real.empty() && !history.Open(real)) problem = files::NativePath(HistoryFolder(slot)) + " is not a folder";
    return history;
}

} // namespace

Moment Now(const AppState& app) {
    if (app.history.FixedNow) return *app.history.FixedNow;
    const std::time_t t = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string MomentText(const Moment& m) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d", m.Day % 100, m.Month % 100, m.Year % 10000,
                  m.Hour % 100, m.Minute % 100);
    return text;
}

std::string_view KeptName(CampaignFile file) {
    switch (file) {
    case CampaignFile::Dat: return "campaign.dat";
    case CampaignFile::Mis: return "campaign.mis";
    case CampaignFile::BackupDat: return "backup.dat";
    case CampaignFile::BackupMis: return "backup.mis";
    case CampaignFile::Journal: return "journal.txt";
    }
    return {};
}

std::string CampaignFilePath(int slot, CampaignFile file) {
    const std::string tag = SlotTag(slot);
    switch (file) {
    case CampaignFile::Dat: return "..\\campaign\\campgn" + tag + ".dat";
    case CampaignFile::Mis: return "..\\campaign\\campgn" + tag + ".mis";
    case CampaignFile::BackupDat: return "..\\campaign\\backup" + tag + ".dat";
    case CampaignFile::BackupMis: return "..\\campaign\\backup" + tag + ".mis";
    case CampaignFile::Journal: return "pilots\\campgn" + tag + "\\journal.txt";
    }
    return {};
}

std::uint64_t KeptSizeLimit(CampaignFile file) {
    return file == CampaignFile::Journal ? files::DefaultReadLimit : SaveMaximumSize;
}

std::string HistoryFolder(int slot) { return "pilots\\campgn" + SlotTag(slot) + "\\" + HistoryFolderName; }

int HistoryLimit(const Preferences& prefs) {
    const std::string& text = prefs.HistoryLimit;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0) return DefaultHistoryLimit;
    return value;
}

std::string RestorePoint::Line() const {
    const std::string when = When ? MomentText(*When) : Name;
    if (!Problem.empty()) return when + "  (cannot be used: " + Problem + ")";
    return when + "  " + Description;
}

std::string DeletedCampaign::Line() const {
    const std::string when = When ? MomentText(*When) : Name;
    if (!Problem.empty()) return when + "  (cannot be used: " + Problem + ")";
    return when + "  " + Summary;
}

std::vector<RestorePoint> ListRestorePoints(int slot) {
    std::vector<RestorePoint> points;
    const fs::path folder = files::Resolve(HistoryFolder(slot));
    const std::vector<std::string> names = entryNames(folder);
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        RestorePoint p;
        p.Name = *it;
        const Manifest m = readManifest(folder / *it, pointManifest, pointHeader, p.Problem);
        p.When = m.when ? m.when : momentOfName(*it);
        p.Description = m.what;
        points.push_back(std::move(p));
    }
    return points;
}

files::Result MakeRestorePoint(int slot, const std::string& description, const Moment& when, int limit) {
    if (limit <= 0) return {};
    std::array<std::string, AllCampaignFiles.size()> seen;
    for (CampaignFile f : AllCampaignFiles) seen[static_cast<std::size_t>(f)] = identityOfFile(CampaignFilePath(slot, f));
    // No save, no campaign to keep: whatever runs next cannot change one either.
    const std::string datPath = CampaignFilePath(slot, CampaignFile::Dat);
    if (seen[static_cast<std::size_t>(CampaignFile::Dat)].empty() && (!files::Exists(datPath) || files::IsFolder(datPath)))
        return {};

    std::string problem;
    const HeldFolder history = openHistory(slot, problem);
    if (!history.IsOpen()) return files::Result::Failed(pointFailed(problem));
    const std::string unwritable = files::NativePath(HistoryFolder(slot)) + " cannot be written";

    // The entries sorted, and the newest point whose description can be read: a file whose bytes
    // it holds already is kept once, by a second name for its copy.
    std::vector<std::string> names;
    Manifest previous;
    std::string previousName;
    HeldFolder previousFolder; // opened when first needed
    // Which files the previous point's copies are, where the last point's memory has them.
    std::array<std::optional<HeldFolder::Entry>, AllCampaignFiles.size()> previousCopies;
    const auto stamp = history.Stamp();
    LastPoint last = std::move(lastPoint);
    lastPoint = {}; // until this point is whole, and then as it leaves the folder
    if (stamp && *stamp == last.stamp) {
        names = std::move(last.names);
        previousName = std::move(last.newest);
        previous = std::move(last.manifest);
        previousCopies = last.copies;
    } else {
        // One listing for all: the points, the folders of points cut short, the new point's name.
        for (std::string& n : history.Names()) {
            if (isStaleTemporary(n)) {
                // A stale temporary that stays is found and removed again next time.
                (void)history.Remove(n);
            } else if (!n.empty() && n[0] != '.') {
                names.push_back(std::move(n));
            }
        }
        std::sort(names.begin(), names.end());
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            HeldFolder folder;
            Bytes text;
            std::string previousProblem;
            if (!folder.Open(history, *it) || !folder.Read(pointManifest, manifestLimit, text)) continue;
            Manifest m = parseManifest(text, pointManifest, pointHeader, previousProblem);
            if (previousProblem.empty()) {
                previous = std::move(m);
                previousName = *it;
                previousFolder = std::move(folder);
                break;
            }
        }
    }
    const auto name = nextName(when, names);
    if (!name) return files::Result::Failed(pointFailed("too many restore points were made in one second"));
    auto previousEntry = [&](std::string_view kept) -> const KeptEntry* {
        for (const KeptEntry& e : previous.kept)
            if (e.name == kept) return &e;
        return nullptr;
    };

    // The points beyond the limit once the new one is there, oldest first. The first of them is
    // not emptied but becomes the new point's temporary folder: under that name it is no point any
    // more, and the copies it shares with the newer points stay where they are.
    const std::size_t surplus =
        names.size() + 1 > static_cast<std::size_t>(limit) ? names.size() + 1 - static_cast<std::size_t>(limit) : 0;
    const std::string temp = temporaryName(*name);
    HeldFolder point;
    // The files a reused folder may hold that the new point has not taken yet. Whatever else
    // someone put into that point's folder stays in it: nothing reads what point.txt does not name.
    std::vector<std::string> leftover;
    std::size_t pruned = 0;
    if (surplus > 0 && history.Rename(names[0], temp)) {
        pruned = 1;
        if (point.Open(history, temp)) {
            for (CampaignFile f : AllCampaignFiles) leftover.emplace_back(KeptName(f));
            leftover.emplace_back(pointManifest);
        } else {
            (void)history.Remove(temp); // not a folder: it goes as any pruned entry would
        }
    }
    if (!point.IsOpen() && !(history.MakeFolder(temp) && point.Open(history, temp)))
        return files::Result::Failed(pointFailed(unwritable));
    auto fail = [&](const std::string& why) {
        // The temporary folder of a failed point: one that stays is removed as stale later.
        (void)history.Remove(temp);
        return files::Result::Failed(pointFailed(why));
    };
    // Clears the way for `kept` in the new point; true when it holds that name already.
    auto takeLeftover = [&](const std::string& kept) {
        const auto it = std::find(leftover.begin(), leftover.end(), kept);
        if (it == leftover.end()) return false;
        leftover.erase(it);
        return true;
    };
    auto openPrevious = [&] {
        return previousFolder.IsOpen() || (!previousName.empty() && previousFolder.Open(history, previousName));
    };
    // The previous point's copy of a file as the new point's, where it is a plain file of the
    // length its description gives (its contents are checked whenever it is used); the file the
    // new point then has, or nullopt.
    auto share = [&](CampaignFile f, const KeptEntry& before) -> std::optional<HeldFolder::Entry> {
        auto plainCopy = [&](const std::optional<HeldFolder::Entry>& e) {
            return e && e->kind == HeldFolder::Entry::Kind::File && e->size == before.size;
        };
        if (takeLeftover(before.name)) {
            const auto here = point.Look(before.name);
            std::optional<HeldFolder::Entry>& earlier = previousCopies[static_cast<std::size_t>(f)];
            if (here && !earlier && openPrevious()) earlier = previousFolder.Look(before.name);
            // The reused folder has that very copy.
            if (plainCopy(here) && earlier && here->SameFileAs(*earlier)) return here;
            if (here && !point.Remove(before.name)) return std::nullopt;
        }
        if (!openPrevious()) return std::nullopt;
        const auto earlier = previousFolder.Look(before.name);
        if (!plainCopy(earlier) || !point.LinkFrom(previousFolder, before.name)) return std::nullopt;
        return earlier;
    };

    Manifest made{when, oneLine(description), {}};
    std::array<std::optional<HeldFolder::Entry>, AllCampaignFiles.size()> copies;
    // Kept from one point to the next: a save's worth of fresh memory for every point would cost
    // more than reading the save.
    static Bytes bytes;
    for (CampaignFile f : AllCampaignFiles) {
        const std::string path = CampaignFilePath(slot, f);
        const std::string kept(KeptName(f));
        const std::string& identity = seen[static_cast<std::size_t>(f)];
        if (identity.empty()) continue; // not there, or not a plain file: nothing of it to keep
        const KeptEntry* before = previousEntry(kept);
        // Unchanged since the previous point took it (same file, length and times): its copy
        // there is this file's bytes, without reading them again.
        std::optional<HeldFolder::Entry>& copy = copies[static_cast<std::size_t>(f)];
        if (before && before->seen == identity && (copy = share(f, *before))) {
            made.kept.push_back(*before);
            continue;
        }
        // The bytes the running action has read already (Next Event has read the save), else read now.
        const Bytes* content = files::ReadEarlier(path);
        if (!content || content->size() > KeptSizeLimit(f)) {
            if (!files::ReadInto(path, KeptSizeLimit(f), bytes))
                return fail(files::NativePath(path) +
                            (files::TooLarge(path, KeptSizeLimit(f)) ? " is too large to keep" : " cannot be read"));
            content = &bytes;
        }
        const KeptEntry& entry =
            made.kept.emplace_back(KeptEntry{kept, content->size(), ContentChecksum(*content), identity});
        // The same length and checksum as the previous point's copy: the same bytes, kept once.
        if (before && before->size == entry.size && before->sum == entry.sum && (copy = share(f, *before))) continue;
        // In a reused folder the copy it held is written over, its room on the disk reused.
        HeldFolder::Entry written;
        if (!(takeLeftover(kept) ? point.WriteOver(kept, *content, &written) : point.WriteNew(kept, *content, &written)))
            return fail(unwritable);
        copy = written;
    }
    const bool hadManifest = takeLeftover(pointManifest);
    for (const std::string& n : leftover)
        if (!point.Remove(n)) return fail(unwritable);
    // The description last, and then the name: only a whole point is ever seen under its name.
    std::string text = std::string(pointHeader) + "\r\nwhen=" + manifestTime(when) + "\r\nwhat=" + made.what + "\r\n";
    for (const KeptEntry& e : made.kept) text += manifestLine(e) + "\r\n";
    const std::span manifestBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (!(hadManifest ? point.WriteOver(pointManifest, manifestBytes) : point.WriteNew(pointManifest, manifestBytes)) ||
        !history.Rename(temp, *name))
        return fail(unwritable);
    // The rest beyond the limit, each renamed away before its files go, so that a kill meanwhile
    // leaves no half point under a point's name.
    bool prunedAll = true;
    for (std::size_t i = pruned; i < surplus; ++i) {
        const std::string doomed = temporaryName(names[i]);
        // What stays is cleared away as stale later.
        if (history.Rename(names[i], doomed)) prunedAll = history.Remove(doomed) && prunedAll;
        else prunedAll = history.Remove(names[i]) && prunedAll;
    }
    if (const auto after = history.Stamp(); after && prunedAll) {
        names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(surplus));
        names.insert(std::upper_bound(names.begin(), names.end(), *name), *name);
        lastPoint = {*after, std::move(names), *name, std::move(made), copies};
    }
    return {};
}

files::Result KeepRestorePoint(AppState& app, const std::string& description) {
    if (app.CurrentSlot < 0 || app.CurrentSlot >= SlotCount) return {};
    files::Result o = MakeRestorePoint(app.CurrentSlot, description, Now(app), HistoryLimit(app.prefs));
    if (!o.ok()) {
        app.ui().Message(o.message());
        return o;
    }
    if (app.notices.depth > 0) app.history.Covered = true;
    return {};
}

files::Result KeepRestorePointOnce(AppState& app, const std::string& description) {
    if (app.history.Covered) return {};
    return KeepRestorePoint(app, description);
}

std::optional<PointFiles> ReadPointFiles(int slot, const std::string& name, std::string& problem) {
    problem.clear();
    if (!files::IsPlainName(name) || name.empty() || name[0] == '.') {
        problem = "it is not a restore point";
        return std::nullopt;
    }
    const fs::path folder = files::Resolve(HistoryFolder(slot)) / files::SystemPath(name);
    const Manifest m = readManifest(folder, pointManifest, pointHeader, problem);
    if (!problem.empty()) return std::nullopt;
    PointFiles out;
    if (!readKeptFiles(folder, m, out, problem)) return std::nullopt;
    return out;
}

files::Result RestoreCampaign(AppState& app, int slot, const std::string& name) {
    std::string problem;
    const auto point = ReadPointFiles(slot, name, problem);
    if (!point) return files::Result::Failed("This restore point cannot be used: " + problem + ".");
    const PointFiles& files = *point;
    if (!ReadCampaignSave(*files.files[static_cast<std::size_t>(CampaignFile::Dat)]).Loaded)
        return files::Result::Failed("This restore point cannot be used: its campaign save is not one the simulator can load.");
    std::string what = "Restore of " + name;
    for (const RestorePoint& p : ListRestorePoints(slot))
        if (p.Name == name && p.When)
            what = "Restore of " + MomentText(*p.When) + " (" +
                   (p.Description.rfind("Restore of ", 0) == 0 ? "undoing a Restore" : p.Description) + ")";
    // The present state first, so that the Restore can itself be undone.
    if (const files::Result o = MakeRestorePoint(slot, what, Now(app), HistoryLimit(app.prefs)); !o.ok())
        return files::Result::Failed("No restore point of the present campaign could be made, so nothing was restored. " +
                           o.message());
    if (app.notices.depth > 0) app.history.Covered = true;
    // Folders that cannot be made fail the restores into them, which are told.
    (void)files::CreateFolder("pilots");
    (void)files::CreateFolder("pilots\\campgn" + SlotTag(slot));
    // The save last: until it is back, the slot holds the campaign it held.
    for (CampaignFile f : {CampaignFile::Mis, CampaignFile::BackupDat, CampaignFile::BackupMis, CampaignFile::Journal,
                           CampaignFile::Dat}) {
        const std::string path = CampaignFilePath(slot, f);
        const auto& bytes = files.files[static_cast<std::size_t>(f)];
        const bool done = bytes ? files::WriteAtomic(path, *bytes).ok() : files::Delete(path).ok();
        if (!done)
            return files::Result::Failed(files::NativePath(path) +
                               " could not be put back, so the restore stopped midway. The campaign as it was "
                               "before the restore is the newest restore point.");
    }
    return {};
}

std::string NextEventDescription(std::int32_t days, const std::vector<int>& medals) {
    std::string text = "Next Event";
    std::vector<std::string> parts;
    if (days >= 0) parts.push_back(std::to_string(days) + (days == 1 ? " day" : " days"));
    for (int code : medals) {
        const auto name = MedalText(code);
        parts.push_back(name ? std::string(*name) : "medal " + std::to_string(code));
    }
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? ": " : ", ") + parts[i];
    return text;
}

std::vector<DeletedCampaign> ListDeletedCampaigns() {
    std::vector<DeletedCampaign> list;
    const fs::path folder = files::Resolve(DeletedFolder);
    const std::vector<std::string> names = entryNames(folder);
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        DeletedCampaign d;
        d.Name = *it;
        Manifest m = readManifest(folder / *it, deletedManifest, deletedHeader, d.Problem);
        d.When = m.when ? m.when : momentOfName(*it);
        d.Summary = m.what;
        if (d.Problem.empty() && typeOf(folder / *it / pilotCopy) == fs::file_type::symlink)
            d.Problem = "its pilot folder is a link";
        list.push_back(std::move(d));
    }
    return list;
}

files::Result KeepDeletedCampaign(int slot, const std::string& summary, const Moment& when) {
    forgetLastPoint();
    auto failed = [](const std::string& problem) {
        return files::Result::Failed("Nothing was deleted: the campaign could not be kept for Undelete (" + problem +
                                         ").");
    };
    PointFiles present;
    std::string problem;
    if (!readPresent(slot, present, problem)) return failed(problem);
    const fs::path deleted = ownFolder(DeletedFolder, problem);
    if (deleted.empty()) return failed(problem);
    removeStaleFolders(deleted);
    const auto name = nextName(when, entryNames(deleted));
    if (!name) return failed("too many campaigns were deleted in one second");
    const fs::path temp = temporaryFolder(deleted, *name);
    std::error_code ec;
    if (!fs::create_directory(temp, ec) || ec) return failed(files::NativePath(DeletedFolder) + " cannot be written");
    auto fail = [&](const std::string& why) {
        // The temporary folder of a failed step: one that stays is removed as stale later.
        (void)files::RemoveTreeReal(temp);
        return failed(why);
    };
    std::vector<std::string> manifest = {deletedHeader, "when=" + manifestTime(when), "what=" + oneLine(summary)};
    for (CampaignFile f : {CampaignFile::Dat, CampaignFile::Mis, CampaignFile::BackupDat, CampaignFile::BackupMis}) {
        const auto& bytes = present.files[static_cast<std::size_t>(f)];
        if (!bytes) continue;
        const std::string kept(KeptName(f));
        manifest.push_back(manifestLine({kept, bytes->size(), ContentChecksum(*bytes), {}}));
        if (!writeNew(temp / kept, *bytes)) return fail(files::NativePath(DeletedFolder) + " cannot be written");
    }
    // The pilot folder whole, with its journal, notes and history; a linked one leads elsewhere,
    // and what is there is not deleted with the campaign either.
    const std::string pilotFolder = "pilots\\campgn" + SlotTag(slot);
    const fs::path pilotReal = files::Resolve(pilotFolder);
    if (typeOf(pilotReal) == fs::file_type::directory && !files::CopyTreeReal(pilotReal, temp / pilotCopy))
        return fail(files::NativePath(pilotFolder) + " cannot be copied");
    if (!writeNewText(temp / deletedManifest, manifest))
        return fail(files::NativePath(DeletedFolder) + " cannot be written");
    fs::rename(temp, deleted / *name, ec);
    if (ec) return fail(files::NativePath(DeletedFolder) + " cannot be written");
    pruneTo(deleted, DeletedCampaignsKept);
    return {};
}

files::Result UndeleteCampaign(const std::string& name, int slot) {
    forgetLastPoint();
    if (!files::IsPlainName(name) || name.empty() || name[0] == '.' || slot < 0 || slot >= SlotCount)
        return files::Result::Failed("This deleted campaign cannot be used.");
    const fs::path folder = files::Resolve(DeletedFolder) / files::SystemPath(name);
    std::string problem;
    const Manifest m = readManifest(folder, deletedManifest, deletedHeader, problem);
    PointFiles kept;
    if (problem.empty()) readKeptFiles(folder, m, kept, problem);
    if (problem.empty() && typeOf(folder / pilotCopy) == fs::file_type::symlink) problem = "its pilot folder is a link";
    if (!problem.empty()) return files::Result::Failed("This deleted campaign cannot be used: " + problem + ".");
    auto& dat = kept.files[static_cast<std::size_t>(CampaignFile::Dat)];
    if (!ReadCampaignSave(*dat).Loaded)
        return files::Result::Failed("This deleted campaign cannot be used: its campaign save is not one the simulator can load.");

    // The pilot folder first and the save last: the slot holds the campaign only once it is all there.
    const std::string pilotFolder = "pilots\\campgn" + SlotTag(slot);
    // Without it the pilot folder cannot be made, which is told below.
    (void)files::CreateFolder("pilots");
    if (!files::RemoveTree(pilotFolder))
        return files::Result::Failed("The campaign was not undeleted: " + files::NativePath(pilotFolder) + " could not be emptied.");
    const bool hasPilot = typeOf(folder / pilotCopy) == fs::file_type::directory;
    if (hasPilot ? !files::CopyTreeReal(folder / pilotCopy, files::Resolve(pilotFolder))
                 : !files::CreateFolder(pilotFolder))
        return files::Result::Failed("The campaign was not undeleted: " + files::NativePath(pilotFolder) + " could not be written.");
    for (CampaignFile f : {CampaignFile::Mis, CampaignFile::BackupDat, CampaignFile::BackupMis}) {
        const std::string path = CampaignFilePath(slot, f);
        const auto& bytes = kept.files[static_cast<std::size_t>(f)];
        if (!(bytes ? files::WriteAtomic(path, *bytes) : files::Delete(path)))
            return files::Result::Failed("The campaign was not undeleted: " + files::NativePath(path) + " could not be written.");
    }
    // The save names its own file: the slot it comes back to.
    const std::string tag = SlotTag(slot);
    if (dat->size() >= slotDigitsOffset + 2) {
        (*dat)[slotDigitsOffset] = static_cast<std::uint8_t>(tag[0]);
        (*dat)[slotDigitsOffset + 1] = static_cast<std::uint8_t>(tag[1]);
    }
    const std::string datPath = CampaignFilePath(slot, CampaignFile::Dat);
    if (!files::WriteAtomic(datPath, *dat))
        return files::Result::Failed("The campaign was not undeleted: " + files::NativePath(datPath) + " could not be written.");
    discard(files::Resolve(DeletedFolder), name);
    return {};
}

files::Result DeleteForGood(const std::string& name) {
    if (!files::IsPlainName(name) || name.empty() || name[0] == '.') return files::Result::Failed("Nothing was deleted.");
    if (typeOf(files::Resolve(DeletedFolder) / files::SystemPath(name)) == fs::file_type::not_found) return {};
    if (!discard(files::Resolve(DeletedFolder), name))
        return files::Result::Failed(files::NativePath(std::string(DeletedFolder) + "\\" + name) + " could not be deleted.");
    return {};
}

files::Result CopyHistory(int fromSlot, int toSlot) {
    forgetLastPoint();
    if (files::Result removed = files::RemoveTree(HistoryFolder(toSlot)); !removed) return removed;
    const fs::path from = files::Resolve(HistoryFolder(fromSlot));
    if (typeOf(from) != fs::file_type::directory) return {};
    return files::CopyTreeReal(from, files::Resolve(HistoryFolder(toSlot)));
}

files::Result MoveHistory(int fromSlot, int toSlot) {
    forgetLastPoint();
    if (files::Result removed = files::RemoveTree(HistoryFolder(toSlot)); !removed) return removed;
    const fs::path from = files::Resolve(HistoryFolder(fromSlot));
    if (typeOf(from) != fs::file_type::directory) return files::RemoveTree(HistoryFolder(fromSlot));
    // A pilot folder that cannot be made fails the copy into it, which is told.
    (void)files::CreateFolder("pilots\\campgn" + SlotTag(toSlot));
    std::error_code ec;
    fs::rename(from, files::Resolve(HistoryFolder(toSlot)), ec);
    if (!ec) return {};
    // Another disk, or a system that will not rename folders: copied, then removed.
    if (files::Result copied = files::CopyTreeReal(from, files::Resolve(HistoryFolder(toSlot))); !copied) return copied;
    return files::RemoveTreeReal(from);
}

} // namespace vv
