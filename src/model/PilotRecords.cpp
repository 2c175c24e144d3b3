#include "model/PilotRecords.h"

#include <algorithm>
#include <cstring>

#include "model/Files.h"
#include "model/Notices.h"
#include "model/Tables.h"

namespace vv {
namespace {

constexpr std::uint8_t rosterSignature[] = {0xD0, 0x0F, 0x0B, 0x3F, 0x00};
// The roster search starts 11 bytes after the end of the player's record (3380 + 16 * (nV + nM)).
constexpr std::uint64_t rosterSearchBase = 3391;
// Offset 9 of a dated entry is the high byte of its year; every year the simulator knows has 7.
constexpr std::uint8_t yearHighByte = 7;

// "%02d", without the formatter: a list line is made for every victory of every campaign listed.
void appendTwoDigits(std::string& out, int n) {
    if (n >= 0 && n <= 99) {
        out += static_cast<char>('0' + n / 10);
        out += static_cast<char>('0' + n % 10);
    } else {
        out += std::to_string(n);
    }
}

// The walk back over a list of dated entries: the first k whose byte at `last - 16k` is not 7 is
// the number of entries. nullopt when every tested byte is 7 or the walk leaves the file.
std::optional<int> walkBack(const ByteView& view, std::uint64_t last, int maxEntries) {
    for (int k = 0; k <= maxEntries; ++k) {
        const std::uint64_t back = record::EntrySize * static_cast<std::uint64_t>(k);
        if (back > last) return std::nullopt;
        const auto byte = view.u8(last - back);
        if (!byte) return std::nullopt;
        if (*byte != yearHighByte) return k;
    }
    return std::nullopt;
}

// Where a record's medal count lies: after its victory entries.
std::uint64_t medalCountAt(std::uint64_t start, int victoryCount) {
    return start + record::Victories + record::EntrySize * static_cast<std::uint64_t>(victoryCount);
}

std::string cutAtNul(const std::string& field) {
    return CutAt(field, std::string_view("\0", 1));
}

} // namespace

std::optional<DatedEntry> ReadDatedEntry(const ByteView& view, std::uint64_t at) {
    if (!view.has(at, record::EntrySize)) return std::nullopt;
    DatedEntry e;
    e.Month = *view.u8(at);
    e.Day = *view.u8(at + 4);
    e.Year = *view.u16(at + 8);
    e.Code = *view.u8(at + 12);
    e.CodeOffset = at + 12;
    return e;
}

std::string EntryLine(const DatedEntry& entry) {
    std::string line;
    line.reserve(16 + entry.Name.size());
    appendTwoDigits(line, entry.Day);
    line += '/';
    appendTwoDigits(line, entry.Month);
    line += '/';
    line += std::to_string(entry.Year);
    line += ": ";
    line += entry.Name;
    return line;
}

std::string PilotNameText(std::string_view field) {
    // Every listed campaign and shown roster pilot has two: cut and finished in one allocation.
    const std::string_view name = field.substr(0, field.find('*'));
    std::string text;
    text.reserve(name.size() + 1);
    return text.append(name).append(1, ' ');
}

std::optional<PilotRecordNumbers> ReadPilotRecordNumbers(std::span<const std::uint8_t> bytes,
                                                        std::uint64_t start) {
    if (!ByteView(bytes).has(start, record::Victories)) return std::nullopt;
    // The fixed part lies inside the file: its fields are read without a check each.
    const std::uint8_t* at = bytes.data() + start;
    const auto u16 = [](const std::uint8_t* p) { return p[0] | (p[1] << 8); };
    const auto u32 = [](const std::uint8_t* p) {
        return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
               (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    };
    PilotRecordNumbers r;
    r.Start = start;
    r.PilotNumber = at[record::PilotNumber];
    r.Nationality = at[record::Nationality];
    for (std::size_t i = 0; i < r.Attributes.size(); ++i)
        r.Attributes[i] = u32(at + record::Attributes + 4 * i);
    r.Squadron = at[record::Squadron];
    r.RankCode = at[record::Rank];
    r.VictoryCount = u16(at + record::VictoryCount);
    const std::uint64_t medalCount = medalCountAt(start, r.VictoryCount);
    if (medalCount >= bytes.size()) return r; // no medals, no status, not complete
    r.MedalCount = bytes[medalCount];
    r.Length =
        record::FixedSize + record::EntrySize * static_cast<std::uint64_t>(r.VictoryCount + r.MedalCount);
    r.Complete = ByteView(bytes).has(start, r.Length);
    if (r.Complete) r.StatusCode = at[r.Length - 1];
    return r;
}

namespace {

// The whole roster records from `start`, at most `count`, each given to `take` with its numbers.
// Returns where the list after them starts; nullopt when a record runs past the end, as then
// where a list would start is unknown.
template <typename Take>
std::optional<std::uint64_t> walkRoster(std::span<const std::uint8_t> save, std::uint64_t start, int count,
                                        Take&& take) {
    std::uint64_t pos = start;
    for (int i = 0; i < count; ++i) {
        const auto r = ReadPilotRecordNumbers(save, pos);
        if (!r || !r->Complete) return std::nullopt;
        take(*r);
        pos += r->Length;
    }
    return pos;
}

} // namespace

RecordEntryLists ReadRecordEntries(std::span<const std::uint8_t> bytes, const PilotRecordNumbers& numbers) {
    const ByteView view(bytes);
    RecordEntryLists lists;
    const std::uint64_t victories = numbers.Start + record::Victories;
    const int listed = std::min(numbers.VictoryCount, MaxListedVictories);
    lists.Victories.reserve(static_cast<std::size_t>(listed));
    for (int i = 0; i < listed; ++i) {
        auto e = ReadDatedEntry(view, victories + record::EntrySize * static_cast<std::uint64_t>(i));
        if (!e) break;
        lists.Victories.push_back(std::move(*e));
    }
    const std::uint64_t medals = medalCountAt(numbers.Start, numbers.VictoryCount) + 4;
    for (int j = 0; j < numbers.MedalCount; ++j) {
        auto e = ReadDatedEntry(view, medals + record::EntrySize * static_cast<std::uint64_t>(j));
        if (!e) break;
        lists.Medals.push_back(std::move(*e));
    }
    return lists;
}

std::optional<PilotRecord> ReadPilotRecord(std::span<const std::uint8_t> bytes, std::uint64_t start,
                                           RecordEntries entries) {
    const auto numbers = ReadPilotRecordNumbers(bytes, start);
    if (!numbers) return std::nullopt;
    const ByteView view(bytes);
    std::optional<PilotRecord> r(std::in_place);
    static_cast<PilotRecordNumbers&>(*r) = *numbers;
    r->LastNameField = *view.text(start + record::LastName, record::LastNameWidth);
    r->FirstNameField = *view.text(start + record::FirstName, record::FirstNameWidth);
    r->PhotoField = *view.text(start + record::Photo, record::FileWidth);
    r->SecondFile = *view.text(start + record::SecondFile, record::FileWidth);
    r->ThirdFile = *view.text(start + record::ThirdFile, record::FileWidth);
    if (entries == RecordEntries::Skip) return r;
    RecordEntryLists lists = ReadRecordEntries(bytes, *numbers);
    r->Victories = std::move(lists.Victories);
    r->Medals = std::move(lists.Medals);
    return r;
}

std::string PhotoName(const std::string& field) {
    return cutAtNul(field);
}

std::string PhotoPath(const std::string& name) {
    // The name comes out of a save: one that reaches outside the photo folder is not followed.
    if (!files::IsPlainName(name)) return {};
    const std::string_view folder(PhotoFolder);
    std::string path;
    path.reserve(folder.size() + name.size());
    return path.append(folder).append(name);
}

std::optional<RosterPlace> FindRosterInSave(std::span<const std::uint8_t> save, int playerVictories,
                                            int playerMedals) {
    const ByteView view(save);
    if (playerVictories < 0 || playerMedals < 0 || save.size() < 21) return std::nullopt;
    const std::uint64_t from =
        rosterSearchBase + record::EntrySize * static_cast<std::uint64_t>(playerVictories + playerMedals);
    const std::uint64_t last = save.size() - 21;
    for (std::uint64_t p = from; p <= last; ++p) {
        // The signature's first byte is looked for with memchr: the roster lies kilobytes on.
        const void* first = std::memchr(save.data() + p, rosterSignature[0], last - p + 1);
        if (!first) return std::nullopt;
        p = static_cast<std::uint64_t>(static_cast<const std::uint8_t*>(first) - save.data());
        if (!std::equal(std::begin(rosterSignature), std::end(rosterSignature),
                        save.begin() + static_cast<std::ptrdiff_t>(p)))
            continue;
        // A marker byte past the end of the file is no marker.
        const auto marker = view.u8(p + 61);
        if (!marker || *marker == 0) continue;

        // The first match decides: when its walks find no record, there is no roster.
        RosterPlace place;
        place.Signature = p;
        const auto nM = walkBack(view, p - 7, MaxRosterWalkMedals);
        if (!nM) return std::nullopt;
        const std::uint64_t victoryLast = p - 7 - record::EntrySize * static_cast<std::uint64_t>(*nM) - 4;
        const auto nV = walkBack(view, victoryLast, MaxRosterWalkVictories);
        if (!nV) return std::nullopt;
        const std::uint64_t before = 143 + record::EntrySize * static_cast<std::uint64_t>(*nV + *nM);
        if (p < before + 4) return std::nullopt; // no room for the count field
        place.FirstMedals = *nM;
        place.FirstVictories = *nV;
        place.RosterStart = p - before;
        place.RosterCount = *view.u8(place.RosterStart - 4);
        return place;
    }
    return std::nullopt;
}

std::optional<RosterPlace> FindRosterInSave(std::span<const std::uint8_t> save) {
    const auto player = ReadPilotRecord(save, PlayerRecordStart);
    if (!player || player->Length == 0) return std::nullopt;
    return FindRosterInSave(save, player->VictoryCount, player->MedalCount);
}

std::vector<RosterListEntry> ReadRosterList(std::span<const std::uint8_t> save, std::uint64_t at) {
    const ByteView view(save);
    std::vector<RosterListEntry> list;
    const auto count = view.u8(at);
    if (!count) return list;
    std::uint64_t pos = at + 4;
    for (int e = 0; e < *count; ++e) {
        const auto c1 = view.u8(pos + 36);
        if (!c1) break;
        const std::uint64_t second = pos + 40 + 4 * static_cast<std::uint64_t>(*c1);
        const auto c2 = view.u8(second);
        if (!c2) break;
        const std::uint64_t length = second + 4 + 4 * static_cast<std::uint64_t>(*c2) - pos;
        if (!view.has(pos, length)) break;
        RosterListEntry entry;
        entry.First = *view.u8(pos);
        for (int i = 0; i < *c1; ++i)
            entry.Items1.push_back(*view.u32(pos + 40 + 4 * static_cast<std::uint64_t>(i)));
        for (int k = 0; k < *c2; ++k)
            entry.Items2.push_back(*view.u8(second + 4 + 4 * static_cast<std::uint64_t>(k)));
        list.push_back(std::move(entry));
        pos += length;
    }
    return list;
}

RosterRecords ReadRosterRecords(std::span<const std::uint8_t> save, std::uint64_t start, int count,
                                RecordEntries entries) {
    RosterRecords out;
    out.Pilots.reserve(static_cast<std::size_t>(std::max(count, 0)));
    const auto end = walkRoster(save, start, count, [&](const PilotRecordNumbers& numbers) {
        out.Pilots.push_back(*ReadPilotRecord(save, numbers.Start, entries));
    });
    if (end) out.Following = ReadRosterList(save, *end);
    return out;
}

namespace {

// ReadRosterDetails on the bytes of the save, which the roster keeps. A roster holds thousands of
// victories and the screens show one pilot at a time: the pilots are kept as numbers, and their
// texts made, entries named and photo probed when one is shown. Reading the numbers of even the
// largest roster takes microseconds, so the windows are not given their events in between.
void readRosterDetails(AppState& app, Bytes bytes) {
    RosterValues& roster = app.roster;
    BusyScope busy(app.ui());
    roster.Pilots.reserve(static_cast<std::size_t>(roster.RosterCount));
    const auto end =
        walkRoster(bytes, roster.RosterStart, roster.RosterCount, [&](const PilotRecordNumbers& r) {
            RosterPilot& p = roster.Pilots.emplace_back();
            p.Start = r.Start;
            p.PilotNumber = r.PilotNumber;
            p.Attributes = r.Attributes;
            p.Nationality = r.Nationality;
            p.VictoryCount = r.VictoryCount;
            p.MedalCount = r.MedalCount;
            p.StatusCode = r.StatusCode.value_or(0);
            p.RankCode = r.RankCode;
            p.Squadron = r.Squadron;
        });
    if (end) roster.Following = ReadRosterList(bytes, *end);
    roster.Save = std::move(bytes);
}

// A text field of a roster pilot's record (which lay whole inside the save when it was read), cut
// at the first `end` byte.
std::string_view rosterField(const RosterValues& roster, const RosterPilot& pilot, std::uint64_t offset,
                             std::uint64_t width, char end) {
    if (!ByteView(roster.Save).has(pilot.Start, offset + width)) return {};
    const std::string_view field(reinterpret_cast<const char*>(roster.Save.data() + pilot.Start + offset),
                                 width);
    return field.substr(0, field.find(end));
}

} // namespace

void FindRosterInSave(AppState& app) {
    app.roster = RosterValues{};
    auto bytes = files::ReadAll(app.files.CampaignDat, SaveMaximumSize);
    if (!bytes) return;
    const CampaignValues& summary = app.CampaignSummary;
    const auto place = FindRosterInSave(*bytes, summary.VictoryCount, summary.MedalCount);
    if (!place) return;
    app.roster.RosterStart = place->RosterStart;
    app.roster.RosterCount = place->RosterCount;
    // The details come from the bytes just read: the save is not read a second time.
    if (app.roster.RosterCount != 0) readRosterDetails(app, std::move(*bytes));
}

void ReadRosterDetails(AppState& app) {
    RosterValues& roster = app.roster;
    roster.Pilots.clear();
    roster.Following.clear();
    roster.Save.clear();
    auto bytes = files::ReadAll(app.files.CampaignDat, SaveMaximumSize);
    if (!bytes || roster.RosterCount == 0) return;
    readRosterDetails(app, std::move(*bytes));
}

RosterPilotTexts RosterTexts(const RosterValues& roster, const RosterPilot& pilot) {
    RosterPilotTexts t;
    t.LastName = PilotNameText(rosterField(roster, pilot, record::LastName, record::LastNameWidth, '*'));
    t.FirstName = PilotNameText(rosterField(roster, pilot, record::FirstName, record::FirstNameWidth, '*'));
    t.PhotoName = std::string(rosterField(roster, pilot, record::Photo, record::FileWidth, '\0'));
    t.PhotoPath = PhotoPath(t.PhotoName);
    t.SecondFile = std::string(rosterField(roster, pilot, record::SecondFile, record::FileWidth, '\0'));
    t.ThirdFile = std::string(rosterField(roster, pilot, record::ThirdFile, record::FileWidth, '\0'));
    return t;
}

std::string RosterLine(const RosterValues& roster, const RosterPilot& pilot) {
    const std::string_view first = rosterField(roster, pilot, record::FirstName, record::FirstNameWidth, '*');
    const std::string_view last = rosterField(roster, pilot, record::LastName, record::LastNameWidth, '*');
    std::string line;
    line.reserve(first.size() + last.size() + 2);
    return line.append(first).append(1, ' ').append(last).append(1, ' ');
}

std::string RosterPhotoPath(const RosterValues& roster, const RosterPilot& pilot) {
    return PhotoPath(std::string(rosterField(roster, pilot, record::Photo, record::FileWidth, '\0')));
}

void NameRosterEntries(AppState& app, RosterPilot& pilot) {
    if (!pilot.EntriesRead) {
        // The record was whole when the roster was read, from these same bytes.
        if (auto r = ReadPilotRecord(app.roster.Save, pilot.Start)) {
            pilot.Victories = std::move(r->Victories);
            pilot.Medals = std::move(r->Medals);
        }
        const std::string photo = RosterPhotoPath(app.roster, pilot);
        pilot.PhotoPresent = !photo.empty() && files::ProbeNoTrace(photo) != 0;
        pilot.EntriesRead = true;
    }
    // A code nothing names keeps the name of the entry before it.
    AircraftNaming naming(app);
    std::string name;
    for (DatedEntry& e : pilot.Victories) {
        if (auto named = naming.Name(e.Code)) name = std::move(*named);
        e.Name = name;
    }
    name.clear();
    for (DatedEntry& e : pilot.Medals) {
        if (auto named = MedalName(e.Code)) name = std::move(*named);
        e.Name = name;
    }
}

std::vector<PilotsDatRecord> ReadPilotsDat(std::span<const std::uint8_t> bytes) {
    const ByteView view(bytes);
    std::vector<PilotsDatRecord> out;
    std::uint64_t pos = 0;
    while (out.size() < MaxPilotsDatRecords && pos < bytes.size()) {
        if (!view.has(pos, 79)) break;
        PilotsDatRecord r;
        r.Start = pos;
        r.PilotNumber = *view.u8(pos);
        r.LastName = CutAt(*view.text(pos + record::LastName, record::LastNameWidth), "*");
        r.FirstName = CutAt(*view.text(pos + record::FirstName, record::FirstNameWidth), "*");
        std::uint64_t at = pos + 79;
        bool whole = true;
        for (int list = 0; list < 4 && whole; ++list) {
            const auto count = view.u8(at);
            if (!count || !view.has(at + 4, record::EntrySize * *count)) {
                whole = false;
                break;
            }
            std::vector<DatedEntry>& entries =
                list == 0 ? r.Victories : r.OtherLists[static_cast<std::size_t>(list - 1)];
            for (int i = 0; i < *count; ++i)
                entries.push_back(
                    *ReadDatedEntry(view, at + 4 + record::EntrySize * static_cast<std::uint64_t>(i)));
            at += 4 + record::EntrySize * *count;
        }
        if (!whole) break; // a record cut off by the end of the file is not used
        out.push_back(std::move(r));
        pos = at;
    }
    return out;
}

std::uint64_t PilotsDatRecordsEnd(const std::vector<PilotsDatRecord>& records) {
    if (records.empty()) return 0;
    const PilotsDatRecord& last = records.back();
    std::uint64_t entries = last.Victories.size();
    for (const auto& list : last.OtherLists) entries += list.size();
    return last.Start + 79 + 4 * 4 + record::EntrySize * entries;
}

const std::vector<DatedEntry>& SquadronTransfers(const PilotsDatRecord& record) {
    return record.OtherLists[1];
}

void ReadPilotsDat(AppState& app) {
    const auto bytes = files::ReadAll(PilotsDatFile, PilotsDatMaximumSize);
    if (const auto size = !bytes ? files::TooLarge(PilotsDatFile, PilotsDatMaximumSize) : std::nullopt)
        TellOnce(app, files::TooLargeMessage(PilotsDatFile, *size));
    app.pilotsDat = bytes ? ReadPilotsDat(*bytes) : std::vector<PilotsDatRecord>{};
}

} // namespace vv
