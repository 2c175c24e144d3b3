#include "uop/UopFiles.h"

#include <algorithm>

#include "model/PilotRecords.h"
#include "model/Slots.h"
#include "model/Squadrons.h"
#include "model/Tables.h"

namespace vv {
namespace {

constexpr std::size_t countOffset = 20;
constexpr std::size_t sizeOffset = 22;
constexpr std::size_t kindOffset = 24;

struct FileKind {
    std::uint8_t RecordSize;
    std::uint8_t Kind;
};
constexpr FileKind planesqKind{5, 1};
constexpr FileKind filelistKind{4, 1};
constexpr FileKind exceptKind{8, 2};

// The header goes in front once the records are known, so its count is that of the records.
Bytes withHeader(const Bytes& records, FileKind kind) {
    Bytes out(UopHeaderSize + records.size(), 0);
    const std::size_t count = records.size() / kind.RecordSize;
    out[countOffset] = static_cast<std::uint8_t>(count & 0xFF);
    out[countOffset + 1] = static_cast<std::uint8_t>((count >> 8) & 0xFF);
    out[sizeOffset] = kind.RecordSize;
    out[kindOffset] = kind.Kind;
    std::copy(records.begin(), records.end(), out.begin() + static_cast<std::ptrdiff_t>(UopHeaderSize));
    return out;
}

std::uint8_t byteOf(int n) {
    return static_cast<std::uint8_t>(n & 0xFF);
}

std::int32_t fullDate(int year, int month, int day) {
    return year * 10000 + month * 100 + day;
}

// The records and lines of one owner. Each owner gets each of his types once.
class OwnerWriter {
public:
    OwnerWriter(UopOutput& out, Bytes& planesq, Bytes& filelist, Bytes& except, int owner)
        : out_(out), planesq_(planesq), filelist_(filelist), except_(except), owner_(owner) {}

    // False when the owner has the type already.
    bool add(int code) {
        const std::string key = UopKey(code, owner_);
        if (std::find(keys_.begin(), keys_.end(), key) != keys_.end()) return false;
        keys_.push_back(key);
        planesq_.insert(planesq_.end(), {byteOf(code), 0, 0, 0, byteOf(owner_)});
        return true;
    }

    void addParts(int code) {
        for (int k : UopPartNumbers(code)) {
            const std::uint8_t record[4] = {byteOf(owner_), byteOf(k), byteOf(code), 3};
            filelist_.insert(filelist_.end(), std::begin(record), std::end(record));
            except_.insert(except_.end(), std::begin(record), std::end(record));
            except_.insert(except_.end(), std::begin(record), std::end(record));
            out_.Lines.push_back(UopHex2(owner_) + "0" + UopHex(k) + UopHex2(code) + "03");
        }
    }

private:
    UopOutput& out_;
    Bytes& planesq_;
    Bytes& filelist_;
    Bytes& except_;
    int owner_;
    std::vector<std::string> keys_; // the keys written for this owner so far
};

} // namespace

std::vector<int> UopPartNumbers(int aircraftCode) {
    switch (aircraftCode) {
    case 0:
        return {0, 1, 3, 4, 7, 8, 9, 10};
    case 10:
        return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    case 11:
        return {0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12};
    default:
        return {0, 1, 2, 5, 6, 7, 8, 9, 10};
    }
}

std::string UopHex(int n) {
    static constexpr char digits[] = "0123456789ABCDEF";
    auto v = static_cast<unsigned>(n);
    std::string out;
    do {
        out.insert(out.begin(), digits[v % 16]);
        v /= 16;
    } while (v != 0);
    return out;
}

std::string UopHex2(int n) {
    std::string out = UopHex(n);
    if (out.size() < 2) out.insert(out.begin(), '0');
    return out;
}

std::string UopKey(int code, int owner) {
    return UopHex(code) + "000" + UopHex(owner);
}

UopOutput BuildUopFiles(const std::vector<Squadron>& squadrons, const std::vector<PilotsDatRecord>& pilots,
                        const AircraftNameOf& nameOf) {
    UopOutput out;
    Bytes planesq, filelist, except;

    const int lastSquadron = std::min<int>(UopLastSquadron, static_cast<int>(squadrons.size()) - 1);
    for (int s = 0; s <= lastSquadron; ++s) {
        const Squadron& squadron = squadrons[static_cast<std::size_t>(s)];
        OwnerWriter owner(out, planesq, filelist, except, s);
        for (const SquadronAircraft& a : squadron.Aircraft) {
            if (!owner.add(a.Code)) continue;
            out.Lines.push_back(UopKey(a.Code, s) + "    " + squadron.Name + " " + nameOf(a.Code));
            owner.addParts(a.Code);
        }
    }

    const std::size_t pilotCount = std::min<std::size_t>(pilots.size(), MaxPilotsDatRecords);
    for (std::size_t p = 0; p < pilotCount; ++p) {
        const PilotsDatRecord& pilot = pilots[p];
        const int o = UopFirstPilotOwner + static_cast<int>(p);
        OwnerWriter owner(out, planesq, filelist, except, o);
        const std::vector<DatedEntry>& transfers = SquadronTransfers(pilot);
        // A posting lasts from one transfer to the next: consecutive transfers are paired, and the
        // last one, which has no end in the file, pairs with none.
        for (std::size_t t = 0; t + 1 < transfers.size(); ++t) {
            const DatedEntry& joined = transfers[t];
            const auto q = static_cast<std::size_t>(joined.Code);
            if (q >= squadrons.size()) continue;
            const std::int32_t start = fullDate(joined.Year, joined.Month, joined.Day);
            const std::int32_t end =
                fullDate(transfers[t + 1].Year, transfers[t + 1].Month, transfers[t + 1].Day);
            for (const SquadronAircraft& a : squadrons[q].Aircraft) {
                const std::int32_t from = fullDate(a.FromYear, a.FromMonth, a.FromDay);
                const std::int32_t to = fullDate(a.ToYear, a.ToMonth, a.ToDay);
                if (from > end || to < start) continue;
                if (!owner.add(a.Code)) continue;
                out.Lines.push_back(UopHex2(a.Code) + "000" + UopHex2(o) + "    " + pilot.FirstName + " " +
                                    pilot.LastName + " " + nameOf(a.Code));
                owner.addParts(a.Code);
            }
        }
    }

    out.Planesq = withHeader(planesq, planesqKind);
    out.Filelist = withHeader(filelist, filelistKind);
    out.Except = withHeader(except, exceptKind);
    return out;
}

int UopRecordCount(std::span<const std::uint8_t> file) {
    const ByteView view(file);
    return view.u16(countOffset).value_or(0);
}

void AddSorted(std::vector<std::string>& list, const std::vector<std::string>& lines) {
    // One stable sort of the whole list, so that a long file is not inserted line by line.
    list.insert(list.end(), lines.begin(), lines.end());
    std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            const auto lower = [](char c) {
                return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            };
            return static_cast<unsigned char>(lower(x)) < static_cast<unsigned char>(lower(y));
        });
    });
}

UopReadResult ReadUopSources(AppState& app) {
    BusyScope busy(app.ui());
    UopReadResult result;

    files::Probe(SkaeroFile);
    if (const auto text = files::ReadAll(SkaeroFile)) result.SkaeroLines = files::SplitAnyLines(*text);

    // The same search as for a campaign; it tells the user when there is no squadron file.
    SetCampaignFileNames(app);
    // A file that is empty or larger than its kind can be is refused: Create would write lists of
    // nothing from it over the old ones.
    const auto usable = [&result](const std::string& file, std::uint64_t maxSize) {
        if (const auto size = files::TooLarge(file, maxSize)) {
            result.Unusable.push_back(file);
            result.Refused.push_back(files::TooLargeMessage(file, *size) + UopNotWritten);
            return false;
        }
        if (files::Length(file).value_or(0) == 0) {
            result.Unusable.push_back(file);
            result.Refused.push_back("The file " + files::NativePath(file) +
                                     " is empty, so it was not read." + UopNotWritten);
            return false;
        }
        return true;
    };
    const std::optional<Bytes> squadrons =
        usable(app.files.SquadronFile, SquadronFileMaximumSize)
            ? files::ReadAll(app.files.SquadronFile, SquadronFileMaximumSize)
            : std::nullopt;
    app.squadrons.Table = squadrons ? ReadSquadronFile(*squadrons) : std::vector<Squadron>(256);
    SetProgramSquadrons(app.squadrons.Table);
    if (squadrons && SquadronRecordsEnd(*squadrons) < squadrons->size())
        result.CutShort.push_back(files::NativePath(app.files.SquadronFile));

    // A simulator without a roster file has no roster pilots: that is no fault of the file.
    const std::optional<Bytes> pilots =
        !files::Exists(PilotsDatFile) || !usable(PilotsDatFile, PilotsDatMaximumSize)
            ? std::nullopt
            : files::ReadAll(PilotsDatFile, PilotsDatMaximumSize);
    app.pilotsDat = pilots ? ReadPilotsDat(*pilots) : std::vector<PilotsDatRecord>{};
    if (pilots && app.pilotsDat.size() < MaxPilotsDatRecords &&
        PilotsDatRecordsEnd(app.pilotsDat) < pilots->size())
        result.CutShort.push_back(files::NativePath(PilotsDatFile));
    return result;
}

UopCreateResult CreateUopFiles(AppState& app, const std::vector<std::string>& unusable) {
    UopCreateResult result;
    if (!unusable.empty()) {
        result.Unusable = unusable;
        return result;
    }
    BusyScope busy(app.ui());
    // The names are looked up through the shared lookup values; what they held is put back after.
    // A pilot-names file is loaded only for a detailed reading, which this is: every line names its
    // aircraft, also when no campaign is open.
    const int detail = app.DetailSwitch;
    app.DetailSwitch = 1;
    AircraftNaming naming(app);
    const UopOutput out = BuildUopFiles(app.squadrons.Table, app.pilotsDat, [&](int code) {
        // A type neither the table nor a pilot-names file knows has no name, not the last one's.
        return naming.Name(code).value_or(std::string());
    });
    app.DetailSwitch = detail;

    result.Lines = out.Lines;
    const struct {
        const char* name;
        const Bytes& bytes;
        std::size_t recordSize;
    } outputs[] = {{PlanesqFile, out.Planesq, planesqKind.RecordSize},
                   {FilelistFile, out.Filelist, filelistKind.RecordSize},
                   {ExceptFile, out.Except, exceptKind.RecordSize}};
    // The three files go together: none is written when one of them cannot be counted.
    for (const auto& o : outputs)
        if ((o.bytes.size() - UopHeaderSize) / o.recordSize > UopMaxRecords) result.TooMany.push_back(o.name);
    if (!result.TooMany.empty()) return result;
    // The simulator reads the three as one set: all of them are replaced, or none.
    std::vector<files::FileContent> set;
    for (const auto& o : outputs) set.push_back({o.name, o.bytes});
    std::string failed;
    if (!files::WriteAtomicSet(set, &failed))
        result.Written = files::Result::Failed("The file " + UopProgramFile(failed.c_str()) +
                                               " could not be written, so none of the three files was replaced.");
    return result;
}

std::string UopProgramFile(const char* name) {
    return files::ShownName(files::CurrentFolder()) + static_cast<char>(std::filesystem::path::preferred_separator) +
           name;
}

files::Result SaveUopText(const std::vector<std::string>& lines) {
    if (files::WriteLines(DatFilesText, lines)) return {};
    return files::Result::Failed("The file " + UopProgramFile(DatFilesText) + " could not be written.");
}

std::string UopCreatedText(const UopCreateResult& created) {
    if (!created.Written || !created.TooMany.empty()) return {};
    const std::size_t records = created.Lines.size();
    return std::string("Created ") + PlanesqFile + ", " + FilelistFile + " and " + ExceptFile + " (" +
           std::to_string(records) + (records == 1 ? " record)." : " records).");
}

} // namespace vv
