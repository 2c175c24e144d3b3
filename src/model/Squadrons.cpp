/*
 * Reads the squadron file into a table indexed by squadron number, and works out from it where the
 * player's squadron is, when the next event comes and which background to show. ReadSquadronInfo
 * comes first: it fills app.squadrons.Table and CurrentSquadron and refreshes the region and
 * squadron texts of the campaign summary, and may write the squadron's name back into the save.
 * NextSquadronEvent and ShowSquadronBackground then work from that shared state without reading
 * the squadron file again. Dates are compared as plain numbers of the form yymmdd.
 */
#include "model/Squadrons.h"

#include <algorithm>

#include "model/Dates.h"
#include "model/CampaignHistory.h"
#include "model/Files.h"
#include "model/Notices.h"
#include "model/PilotRecords.h"
#include "model/Slots.h"
#include "model/Tables.h"

namespace vv {
namespace {

constexpr std::uint64_t nameWidth = 40;
constexpr std::uint64_t numberOffset = 40;
constexpr std::uint64_t typeOffset = 44;
constexpr std::uint64_t nationOffset = 48;
constexpr std::uint64_t skillOffset = 52;
constexpr std::uint64_t locationCountOffset = 56;
constexpr std::uint64_t locationsOffset = 60;
constexpr std::uint64_t locationSize = 16;
constexpr std::uint64_t aircraftSize = 28;
// Squadrons whose moves count for the next event (the program-given ones above are no places).
constexpr int lastMovingSquadron = 189;

constexpr int programAircraftCount = 43;
bool isGenericTarget(int code) {
    return code == 14 || code == 17 || code == 18 || code == 22 || code == 41;
}

std::string textOr(std::optional<std::string_view> text) {
    return text ? std::string(*text) : std::string();
}

// Gives the form app.CampaignDate has, year * 10000 + month * 100 + day, so that 15 June 1916 is
// 160615 and a plain comparison puts dates in order.
std::int32_t locationDate(const SquadronLocation& l) {
    return Yymmdd(l.Day, l.Month, l.Year);
}

// Gives nullptr for a number outside the table, but a blank entry, not nullptr, for a squadron the
// file did not describe.
const Squadron* squadronAt(const std::vector<Squadron>& table, int number) {
    if (number < 0 || static_cast<std::size_t>(number) >= table.size()) return nullptr;
    return &table[static_cast<std::size_t>(number)];
}

} // namespace

std::vector<Squadron> ReadSquadronFile(std::span<const std::uint8_t> bytes) {
    // A squadron number is one byte, so 256 entries let any number index the table without a
    // check.
    std::vector<Squadron> table(256);
    const ByteView view(bytes);
    std::uint64_t pos = 0;
    while (pos < bytes.size()) {
        // The records have no index and vary in length, so each is measured before it is read.
        // This check covers the fixed 60 bytes and the one on nA covers both lists, which is why
        // the reads below take their values unchecked. A record cut short ends the walk; those
        // before it are kept.
        if (!view.has(pos, locationsOffset)) break;
        const int nL = *view.u8(pos + locationCountOffset);
        const std::uint64_t aircraftCount =
            pos + locationsOffset + locationSize * static_cast<std::uint64_t>(nL);
        const auto nA = view.u8(aircraftCount);
        if (!nA || !view.has(aircraftCount, 4 + aircraftSize * *nA)) break;
        // With 2 locations and 3 aircraft, the aircraft count lies at 60 + 2 * 16 = 92 and the
        // record is 92 + 4 + 3 * 28 = 180 bytes long.
        const std::uint64_t length = aircraftCount + 4 + aircraftSize * *nA - pos;

        Squadron s;
        s.Present = true;
        s.Start = pos;
        // The length 2 is given because the set itself holds a NUL, which would otherwise end it
        // at once. The name stops at a NUL or a "*", whichever comes first.
        s.Name = CutAt(*view.text(pos, nameWidth), std::string_view("\0*", 2));
        const int number = *view.u8(pos + numberOffset);
        // Records with a higher number keep only their name and start; their codes and lists stay
        // at the defaults.
        if (number <= LastFullSquadron) {
            s.TypeCode = *view.u8(pos + typeOffset);
            s.TypeText = textOr(SquadronTypeText(s.TypeCode));
            s.NationCode = *view.u8(pos + nationOffset);
            s.NationText = textOr(NationalityText(s.NationCode));
            s.SkillCode = *view.u8(pos + skillOffset);
            s.SkillText = textOr(SkillText(s.SkillCode));
            // The cap limits only what is listed. The length above uses the counts as stated, so
            // the next record is still found after a longer list.
            for (int j = 0; j < std::min(nL, MaxSquadronEntries); ++j) {
                const std::uint64_t at = pos + locationsOffset + locationSize * static_cast<std::uint64_t>(j);
                SquadronLocation l;
                l.Code = *view.u16(at);
                l.Region = std::string(RegionText(l.Code));
                l.Month = *view.u8(at + 4);
                l.Day = *view.u8(at + 8);
                l.Year = *view.u16(at + 12);
                s.Locations.push_back(std::move(l));
            }
            for (int k = 0; k < std::min<int>(*nA, MaxSquadronEntries); ++k) {
                const std::uint64_t at = aircraftCount + 4 + aircraftSize * static_cast<std::uint64_t>(k);
                SquadronAircraft a;
                a.Code = *view.u8(at);
                a.FromMonth = *view.u8(at + 4);
                a.FromDay = *view.u8(at + 8);
                a.FromYear = *view.u16(at + 12);
                a.ToMonth = *view.u8(at + 16);
                a.ToDay = *view.u8(at + 20);
                a.ToYear = *view.u16(at + 24);
                s.Aircraft.push_back(a);
            }
        }
        // When two records carry the same number, the later one replaces the earlier.
        table[static_cast<std::size_t>(number)] = std::move(s);
        pos += length;
    }
    return table;
}

// Makes the same walk as ReadSquadronFile and must keep to the same layout. The result is the
// offset just after the last whole record: the file's length when nothing is left over, 0 when not
// even the first record is whole.
std::uint64_t SquadronRecordsEnd(std::span<const std::uint8_t> bytes) {
    const ByteView view(bytes);
    std::uint64_t pos = 0;
    while (pos < bytes.size()) {
        const auto nL = view.u8(pos + locationCountOffset);
        if (!nL || !view.has(pos, locationsOffset)) break;
        const std::uint64_t aircraftCount = pos + locationsOffset + locationSize * *nL;
        const auto nA = view.u8(aircraftCount);
        if (!nA || !view.has(aircraftCount, 4 + aircraftSize * *nA)) break;
        pos = aircraftCount + 4 + aircraftSize * *nA;
    }
    return pos;
}

// Has to run after the table is filled, as a fresh table would drop these names. Only Present and
// Name are set for the four numbers, so anything else read for them stays.
void SetProgramSquadrons(std::vector<Squadron>& table) {
    if (table.size() < 256) table.resize(256);
    for (int number : {141, 190, 191, 255}) {
        Squadron& s = table[static_cast<std::size_t>(number)];
        s.Present = true;
        s.Name = std::string(*ProgramSquadronName(number));
    }
    std::vector<SquadronAircraft>& list = table[PlayersPilotSquadron].Aircraft;
    // Emptied first, so that a repeated call does not double the list. Codes 0 to 42 less the five
    // generic targets leave 38 aircraft, all without dates.
    list.clear();
    for (int code = 0; code < programAircraftCount; ++code)
        if (!isGenericTarget(code)) list.push_back(SquadronAircraft{.Code = code});
}

std::optional<std::string> SquadronRegionOn(const Squadron& s, std::int32_t date) {
    // An entry holds until the day the next one starts. With entries at 160301, 160615 and 160901,
    // the date 160615 gives the second region, and a date before 160301 gives the first. From
    // 160901 on nothing is given, as the last entry has no successor to end it.
    for (std::size_t j = 0; j + 1 < s.Locations.size(); ++j)
        if (locationDate(s.Locations[j + 1]) > date) return s.Locations[j].Region;
    return std::nullopt;
}

std::int32_t NextEventAfter(const std::vector<Squadron>& table, int current, std::int32_t date,
                            const std::string& region) {
    std::optional<std::int32_t> next;
    if (const Squadron* own = squadronAt(table, current)) {
        // Takes the first later date in list order, not the smallest, so it relies on the aircraft
        // being listed by starting date.
        for (const SquadronAircraft& a : own->Aircraft) {
            const std::int32_t from = Yymmdd(a.FromDay, a.FromMonth, a.FromYear);
            if (from > date) {
                next = from;
                break;
            }
        }
    }
    for (int number = 0; number <= lastMovingSquadron; ++number) {
        const Squadron* s = squadronAt(table, number);
        if (!s) break;
        const auto& l = s->Locations;
        for (std::size_t j = 0; j + 1 < l.size(); ++j) {
            const std::int32_t d = locationDate(l[j + 1]);
            // Only a move after the date and before the best one so far can matter. If the own
            // squadron's new aircraft comes on 160701, a move on 160710 is passed over and one on
            // 160620 takes its place.
            if (d <= date || (next && d >= *next)) continue;
            // Only departures from the player's region count: moves into it, or between two
            // entries of the same region, are no event.
            if (l[j].Region == region && l[j + 1].Region != region) {
                next = d;
                break;
            }
        }
    }
    return next.value_or(EndOfWarDate);
}

void ReadSquadronInfo(AppState& app) {
    BusyScope busy(app.ui());
    StatusScope status(app.ui(), "Getting squadron info");
    SetCampaignFileNames(app);

    SquadronValues& sq = app.squadrons;
    const auto file = files::ReadAll(app.files.SquadronFile, SquadronFileMaximumSize);
    if (const auto size = files::TooLarge(app.files.SquadronFile, SquadronFileMaximumSize))
        TellOnce(app, files::TooLargeMessage(app.files.SquadronFile, *size));
    // Without a readable file the table still has its 256 blank entries, so the lookup by squadron
    // number further down stays in range.
    sq.Table = file ? ReadSquadronFile(*file) : std::vector<Squadron>(256);
    // The program's own names are in place before the player's squadron is named, so that a pilot
    // on leave or in hospital is shown so on the first reading already.
    SetProgramSquadrons(sq.Table);

    CampaignValues& summary = app.CampaignSummary;
    app.CampaignDate = summary.ShortYear * 10000 + summary.Month * 100 + summary.Day;

    const auto save = files::ReadAll(app.files.CampaignDat, SaveMaximumSize);
    // From here on a return leaves CurrentSquadron and the summary's texts as they were, though
    // the table and the date are already new.
    if (!save) return;
    // A save too short to be read as a campaign is neither read nor written.
    if (save->size() < SaveMinimumSize) return;
    const ByteView view(*save);
    const int number = *view.u8(SaveSquadronOffset);
    sq.CurrentSquadron = number;
    const Squadron& own = sq.Table[static_cast<std::size_t>(number)];
    // The date must be set by now. When no region is known for it, the summary keeps the text it
    // had.
    if (const auto region = SquadronRegionOn(own, app.CampaignDate)) summary.RegionText = *region;

    // A squadron the file does not describe keeps the name the save holds: writing an empty name
    // over it would lose it for nothing.
    std::string field = *view.text(SaveSquadronNameOffset, SaveSquadronNameWidth);
    if (own.Present) {
        summary.SquadronText = own.Name.substr(0, SaveSquadronNameWidth);
        // Filling the field with NULs first keeps the rest of a longer old name from showing
        // behind a shorter new one.
        field.assign(SaveSquadronNameWidth, '\0');
        field.replace(0, summary.SquadronText.size(), summary.SquadronText);
    }
    const std::string& path = app.files.CampaignDat;
    // A long path is cut from the front, so the end that names the file is what stays.
    std::string fileName =
        path.size() > SaveFileNameWidth ? path.substr(path.size() - SaveFileNameWidth) : path;
    fileName.resize(SaveFileNameWidth, '\0');

    // The two fields lie side by side: one write of exactly their bytes, skipped when the save holds
    // them already.
    const std::string bytes = field + fileName;
    // The comparison comes first, so a restore point is asked for only when the bytes differ, and
    // nothing is written unless that call succeeds.
    if (*view.text(SaveSquadronNameOffset, bytes.size()) != bytes && KeepRestorePointOnce(app, "Squadron name"))
        // A save that cannot be written keeps the name it had; the screens show the one read here,
        // and the next refresh tries again.
        (void)files::WriteAt(path, SaveSquadronNameOffset,
                             std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Needs ReadSquadronInfo to have run for this campaign, since the table, the squadron number and
// the region text all come from there. The date is worked out again, so a summary changed since
// then counts.
void NextSquadronEvent(AppState& app) {
    const CampaignValues& summary = app.CampaignSummary;
    app.CampaignDate = summary.ShortYear * 10000 + summary.Month * 100 + summary.Day;
    app.squadrons.NextEventDate = NextEventAfter(app.squadrons.Table, app.squadrons.CurrentSquadron,
                                                 app.CampaignDate, summary.RegionText);
}

void ShowSquadronBackground(AppState& app) {
    SquadronValues& sq = app.squadrons;
    const Squadron* s = squadronAt(sq.Table, sq.CurrentSquadron);
    if (!s) return;
    static constexpr const char* pictures[] = {"german.bmp", "french.bmp", "british.bmp", "american.bmp"};
    // A nation code outside 0 to 3 leaves the picture shown before.
    if (s->NationCode >= 0 && s->NationCode < 4) sq.BackgroundPicture = pictures[s->NationCode];
    const int n = sq.CurrentSquadron;
    std::string tag = std::to_string(n);
    if (n >= 0 && n < 10) tag.insert(tag.begin(), '0');
    const std::string own = "squads\\squad" + tag + "\\backgrnd.bmp";
    // The squadron's own picture, for number 7 "squads\squad07\backgrnd.bmp", is tried last so
    // that it overrides the nation's.
    if (files::ProbeNoTrace(own) != 0) sq.BackgroundPicture = own;
}

} // namespace vv
