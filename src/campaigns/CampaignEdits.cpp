/*
 * Edits the open campaign's save in place: date, enlistment, hour, pilot status and squadron, and
 * also restores the backup save or deletes the prepared mission. An edit turns typed or chosen
 * input into a few bytes for a fixed or computed offset. Most edits pass those bytes to
 * writeOpenSave, which checks that the file still reads as a campaign, keeps a restore point and
 * then writes. The functions share AppState: the file paths come from it, and its CampaignSummary
 * supplies old values for the descriptions. The summary therefore has to be refreshed after a
 * write, not before the description is built.
 */
#include "campaigns/CampaignEdits.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "model/AppState.h"
#include "model/CampaignHistory.h"
#include "model/CampaignSummary.h"
#include "model/DatedTransfer.h"
#include "model/Files.h"
#include "model/Notices.h"
#include "model/PilotRecords.h"
#include "model/Squadrons.h"
#include "model/Tables.h"

namespace vv::campaigns {
namespace {

constexpr const char* noHourMessage = "Please select an hour from the list or select cancel.";
constexpr const char* beforeWarMessage = "Enlistment Date is before the Great War";
constexpr const char* afterArmisticeMessage = "Enlisment date is after the Armistice!";

// Strips only spaces and tabs, and a text of nothing else comes back empty. The result is a view
// into the caller's characters, so it must not outlive them.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A box holding a whole number; its value, or the text that refuses it. More than six digits cannot
// be a day, month or year of any calendar and is kept from overflowing as out of range.
std::optional<int> boxNumber(std::string_view box, const char* what, std::string& refusal) {
    // Trimming comes first so that a box holding only blanks counts as empty, and " 7 " is still
    // accepted as 7.
    const std::string_view text = trimmed(box);
    if (text.empty()) {
        refusal = std::string("Please enter the ") + what + ".";
        return std::nullopt;
    }
    // Digits alone are let through, so "-5" and "1.5" are refused here and the value returned
    // below is never negative.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        refusal = std::string("The ") + what + " must be a number.";
        return std::nullopt;
    }
    if (text.size() > 6) return 1'000'000;
    int value = 0;
    // The result of from_chars needs no check: the text is one to six digits by now, and 999999
    // fits an int.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Packs a date so that plain integer comparison orders dates of one century: 9 April 1917 becomes
// 17 * 10000 + 4 * 100 + 9 = 170409. ShortYear must be the two-digit year.
std::int32_t yymmdd(const ShortDate& d) {
    return d.ShortYear * 10000 + d.Month * 100 + d.Day;
}

// One text covers several causes because the callers learn only that reading or writing failed,
// not why.
std::string campaignFileNote(const AppState& app) {
    return "The campaign file " + files::NativePath(app.files.CampaignDat) +
           " could not be changed: it is missing, too short to be a campaign, or cannot be written.";
}

// What a question about the open campaign names beneath it: its line of the campaign list, or its
// save's name where the list has not been read.
std::string openCampaignLine(const AppState& app) {
    const auto& entries = app.campaignList.Entries;
    // The sign is tested before the cast, since a negative slot would turn into a huge index.
    if (app.CurrentSlot >= 0 && static_cast<std::size_t>(app.CurrentSlot) < entries.size())
        return entries[static_cast<std::size_t>(app.CurrentSlot)];
    return files::NativePath(app.files.CampaignDat);
}

// The open campaign's save as it is now; nullopt (after telling the user) when it is not one.
std::optional<CampaignValues> readOpenSave(AppState& app) {
    // A failed read is replaced by a default CampaignValues, so an unreadable file and one that is
    // not a campaign both end at the Loaded test below.
    const auto bytes = files::ReadAll(app.files.CampaignDat, SaveMaximumSize);
    CampaignValues c = bytes ? ReadCampaignSave(*bytes) : CampaignValues{};
    if (!c.Loaded) {
        app.ui().Message(campaignFileNote(app));
        return std::nullopt;
    }
    return c;
}

// The write of one field, after a restore point of the campaign as it is (`change` describes it).
bool writeOpenSave(AppState& app, std::uint64_t offset, std::span<const std::uint8_t> bytes,
                   const std::string& change) {
    // The file is read again right before the write, so neither a restore point nor a write
    // happens for a file that no longer reads as a campaign. The values read are not needed here.
    if (!readOpenSave(app)) return false;
    // An empty change skips the restore point. That is for a further write belonging to an edit
    // that has already kept one. When a restore point is wanted but cannot be kept, nothing is
    // written.
    if (!change.empty() && !KeepRestorePoint(app, change)) return false;
    if (files::WriteAt(app.files.CampaignDat, offset, bytes)) return true;
    app.ui().Message(campaignFileNote(app));
    return false;
}

// Start of a year on the day scale of the enlistment field. 1914 is reached by going back 365
// days, a common year, from the first table year; other years come from YearStart. Both conversion
// directions below use this, so they stay each other's inverse.
std::int32_t enlistmentYearStart(int year) {
    return year == 1914 ? YearStart(FirstTableYear) - 365 : YearStart(year);
}

std::string shortDateText(int day, int month, int shortYear) {
    return std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(shortYear);
}

// Pads both parts to two digits: hour 7 and minute 5 give "07:05".
std::string clockText(int hour, int minute) {
    return (hour < 10 ? "0" : "") + std::to_string(hour) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute);
}

} // namespace

// Turns three typed boxes into a date or a single refusal. The first problem found ends the check,
// and the date is set only at the very end, so callers can test the date alone and show the
// refusal when it is missing. The year limits are inclusive two-digit years chosen by the caller.
DateBoxes ReadDateBoxes(std::string_view day, std::string_view month, std::string_view year,
                        int firstShortYear, int lastShortYear) {
    DateBoxes result;
    const auto d = boxNumber(day, "day", result.refusal);
    if (!d) return result;
    const auto m = boxNumber(month, "month", result.refusal);
    if (!m) return result;
    auto y = boxNumber(year, "year", result.refusal);
    if (!y) return result;
    // Players write the year in full too; those of the war stand for their last two digits, and no
    // other long year may be cut down to two digits that happen to fit.
    if (*y >= 1914 && *y <= 1919) {
        *y -= 1900;
    } else if (*y > 99) {
        // An entry such as 1817 stops here instead of being read as 17, and so does the 1,000,000
        // that boxNumber returns for an overlong year.
        result.refusal = "The year must be given as its last two digits, or in full from 1914 to 1919.";
        return result;
    }
    if (*y < firstShortYear || *y > lastShortYear) {
        result.refusal = "The year must be given as its last two digits, from " +
                         std::to_string(firstShortYear) + " to " + std::to_string(lastShortYear) + " (for " +
                         std::to_string(1900 + firstShortYear) + " to " +
                         std::to_string(1900 + lastShortYear) + ").";
        return result;
    }
    // The month has to be proved valid before the day, because the day's upper limit is looked up
    // by month.
    if (*m < 1 || *m > 12) {
        result.refusal = "The month must be a number from 1 to 12.";
        return result;
    }
    if (*d < 1 || *d > DaysInMonth(*m)) {
        result.refusal =
            "The day must be a number from 1 to " + std::to_string(DaysInMonth(*m)) + " in that month.";
        return result;
    }
    result.date = ShortDate{*d, *m, *y};
    return result;
}

// Splits a yymmdd number by its decimal digits, which keeps leading zeros: 170409 gives "09", "04"
// and "17". A date of 0 means none and leaves all three texts empty.
DateTexts GameDateBoxes(std::int32_t date) {
    if (date == 0) return {};
    const std::string digits = std::to_string(date);
    DateTexts t;
    t.Day = digits.size() <= 2 ? digits : digits.substr(digits.size() - 2);
    t.Month = digits.size() > 2 ? digits.substr(2, 2) : std::string();
    t.Year = digits.substr(0, 2);
    return t;
}

// The earliest date of the current squadron is taken from its first location, so this relies on
// the locations standing in date order. The year is the full one, unlike ShortDate's. There is no
// date when the squadron number lies outside the table or the squadron has no locations.
std::optional<Date> SquadronFirstDate(const AppState& app) {
    const int number = app.squadrons.CurrentSquadron;
    const auto& table = app.squadrons.Table;
    if (number < 0 || static_cast<std::size_t>(number) >= table.size()) return std::nullopt;
    const auto& locations = table[static_cast<std::size_t>(number)].Locations;
    if (locations.empty()) return std::nullopt;
    return Date{locations.front().Day, locations.front().Month, locations.front().Year};
}

std::string FirstAppearanceText(const AppState& app) {
    const auto first = SquadronFirstDate(app);
    if (!first) return {};
    return app.CampaignSummary.SquadronText + " first appears at the front on " + std::to_string(first->Day) +
           "/" + std::to_string(first->Month) + "/" + std::to_string(first->Year);
}

// Returns true once the date has been taken over. With no campaign open it changes only the shared
// game date and the files made from it; with one open it writes the day number into the save.
bool AcceptChangeDate(AppState& app, std::string_view day, std::string_view month, std::string_view year) {
    const DateBoxes boxes = ReadDateBoxes(day, month, year, FirstTableYear - 1900, LastTableYear - 1900);
    if (!boxes.date) {
        app.ui().Message(boxes.refusal);
        return false;
    }
    const ShortDate d = *boxes.date;
    ActionScope action(app);

    if (app.CurrentSlot == NoCampaign) {
        // The game date of the main menu. The transfer takes its date from the summary's date, which
        // belongs to no campaign while none is open.
        app.CampaignDate = yymmdd(d);
        // Both forms of the year are set together, since code reading the summary may use either
        // one.
        CampaignValues& c = app.CampaignSummary;
        c.Day = d.Day;
        c.Month = d.Month;
        c.ShortYear = d.ShortYear;
        c.Year = d.ShortYear + 1900;
        TransferDateFiles(app);
        return true;
    }

    // A squadron without a known first date sets no lower limit, and the edit goes on.
    if (const auto first = SquadronFirstDate(app)) {
        // Both sides are built as yyyymmdd, so the short year needs 1900 added. A squadron first
        // appearing on 20/4/1916 gives 19160420, which refuses 19/4/16 (19160419) but accepts the
        // day itself.
        if (first->Year * 10000 + first->Month * 100 + first->Day >
            (d.ShortYear + 1900) * 10000 + d.Month * 100 + d.Day) {
            app.ui().Message("Date is before " + app.CampaignSummary.SquadronText +
                             " first appears at the front  - which is " + std::to_string(first->Day) + "/" +
                             std::to_string(first->Month) + "/" + std::to_string(first->Year));
            return false;
        }
    }
    DayNumberResult dayNumber;
    {
        BusyScope busy(app.ui());
        StatusScope status(app.ui(), "Converting dates");
        dayNumber = DayNumber(d);
    }
    if (!dayNumber.Value) {
        app.ui().Message(dayNumber.Refusal);
        return false;
    }
    // The day number is stored in two bytes, low byte first: 1000 becomes 232 and 3, as 3 * 256 +
    // 232 = 1000.
    const std::array<std::uint8_t, 2> bytes{static_cast<std::uint8_t>(*dayNumber.Value % 256),
                                            static_cast<std::uint8_t>(*dayNumber.Value / 256)};
    // This is a reference to the live summary, so the old date must go into the description before
    // the refresh below replaces it.
    const CampaignValues& now = app.CampaignSummary;
    const std::string change = "Change Date " + shortDateText(now.Day, now.Month, now.ShortYear) + " to " +
                               shortDateText(d.Day, d.Month, d.ShortYear);
    if (!writeOpenSave(app, save::DayNumber, bytes, change)) return false;
    RefreshCampaignSummary(app);
    return true;
}

// Reverses EnlistmentDayNumber by finding the year whose 365-day span holds the number, then the
// month within it. Day 1 of a year is start + 1, hence the strict lower bound. A number outside
// the spans of 1914 to 1918 gives nullopt.
std::optional<Date> EnlistmentDayNumberToDate(std::int32_t d) {
    for (int year = 1914; year <= 1918; ++year) {
        const std::int32_t start = enlistmentYearStart(year);
        if (start < d && d <= start + 365) {
            const int dayOfYear = d - start;
            // December is the default because the loop compares each month with the start of the
            // next one, and December has none.
            int month = 12;
            for (int m = 1; m <= 11; ++m) {
                // Picks the first month whose successor starts on or after this day. With 31 days
                // before February, day 31 stays in January as the 31st, while day 32 moves on and
                // becomes 1 February.
                if (dayOfYear < MonthStart(m + 1) + 1) {
                    month = m;
                    break;
                }
            }
            return Date{dayOfYear - MonthStart(month), month, year};
        }
    }
    return std::nullopt;
}

// Checks the year and month but not the day, which the caller must already have validated against
// the month. 1 January yields the year's start plus 1, the lowest number the reverse conversion
// accepts for that year.
std::optional<std::int32_t> EnlistmentDayNumber(const ShortDate& d) {
    if (d.ShortYear < 14 || d.ShortYear > 18 || d.Month < 1 || d.Month > 12) return std::nullopt;
    return enlistmentYearStart(1900 + d.ShortYear) + d.Day + MonthStart(d.Month);
}

// Reads the field from the save itself rather than from the shared summary. A save that cannot be
// read, one that ends before the field, or a number outside the war years all fall through to the
// campaign's date.
std::optional<ShortDate> ReadEnlistmentDate(AppState& app) {
    app.DetailSwitch = 1;
    const auto bytes = files::ReadAll(app.files.CampaignDat, SaveMaximumSize);
    if (bytes && ReadCampaignSave(*bytes).Loaded) {
        if (const auto n = ByteView(*bytes).u16(EnlistmentOffset)) {
            if (const auto date = EnlistmentDayNumberToDate(*n))
                return ShortDate{date->Day, date->Month, date->Year - 1900};
        }
    }
    // A save without a readable enlistment offers the campaign's own date.
    const CampaignValues& c = app.CampaignSummary;
    // A year of 0 marks a summary that holds no date, so there is nothing to offer.
    if (c.Year == 0) return std::nullopt;
    return ShortDate{c.Day, c.Month, c.Year - 1900};
}

bool AcceptEnlistmentDate(AppState& app, std::string_view day, std::string_view month,
                          std::string_view year) {
    // The year range is left wide open so that a date outside the war gets its own message from
    // the two limit checks below, not the general one about year digits.
    const DateBoxes boxes = ReadDateBoxes(day, month, year, 0, 99);
    if (!boxes.date) {
        app.ui().Message(boxes.refusal);
        return false;
    }
    const ShortDate d = *boxes.date;
    if (yymmdd(d) < FirstEnlistment) {
        app.ui().Message(beforeWarMessage);
        return false;
    }
    if (yymmdd(d) > LastEnlistment) {
        app.ui().Message(afterArmisticeMessage);
        return false;
    }
    std::int32_t n = 0;
    {
        BusyScope busy(app.ui());
        n = EnlistmentDayNumber(d).value_or(0); // within the limits the year is 14..18
    }
    const std::array<std::uint8_t, 2> bytes{static_cast<std::uint8_t>(n % 256),
                                            static_cast<std::uint8_t>(n / 256)};
    ActionScope action(app);
    const std::string change = "Change Enlistment Date to " + shortDateText(d.Day, d.Month, d.ShortYear);
    if (!writeOpenSave(app, EnlistmentOffset, bytes, change)) return false;
    RefreshCampaignSummary(app);
    return true;
}

// An absent hour, meaning nothing was chosen, is refused with the same message as one outside 0 to
// 23.
bool AcceptChangeHour(AppState& app, std::optional<int> hour) {
    if (!hour || *hour < 0 || *hour > 23) {
        app.ui().Message(noHourMessage);
        return false;
    }
    // The time is stored as milliseconds since midnight in four bytes, low byte first. Hour 13
    // gives 46,800,000, or 0x02CA1C80, written as 80 1C CA 02. The minutes of the old time are
    // dropped, so the new time is a full hour.
    const auto t = static_cast<std::uint32_t>(*hour) * 3'600'000u;
    const std::array<std::uint8_t, 4> bytes{
        static_cast<std::uint8_t>(t & 0xFF), static_cast<std::uint8_t>(t >> 8 & 0xFF),
        static_cast<std::uint8_t>(t >> 16 & 0xFF), static_cast<std::uint8_t>(t >> 24 & 0xFF)};
    ActionScope action(app);
    const std::string change = "Change Hour " + clockText(app.CampaignSummary.Hour, app.CampaignSummary.Minute) +
                               " to " + clockText(*hour, 0);
    if (!writeOpenSave(app, save::Time, bytes, change)) return false;
    RefreshCampaignSummary(app);
    TransferTime3DFiles(app);
    app.ui().Yield();
    // A mission the simulator prepared for the old hour would start at the old time.
    if (!files::Delete(app.files.CampaignMis))
        app.ui().Message("The mission file " + files::NativePath(app.files.CampaignMis) +
                         " could not be deleted; the prepared mission keeps its old take-off time.");
    // A mission file that could not be deleted does not make the edit fail, because the new hour
    // is already in the save.
    return true;
}

// Several codes share one option, so the mapping cannot be reversed exactly: code 3 shows as
// Active and StatusByte writes 0, and code 5 shows as Maimed and StatusByte writes 7. Codes above
// 10 have no option.
std::optional<StatusOption> StatusOptionOf(int code) {
    if (code < 5) return StatusOption::Active;
    switch (code) {
    case 5:
    case 7:
        return StatusOption::Maimed;
    case 6:
        return StatusOption::KIA;
    case 8:
        return StatusOption::POW;
    case 9:
        return StatusOption::Imprisoned;
    case 10:
        return StatusOption::Executed;
    default:
        return std::nullopt;
    }
}

int StatusByte(StatusOption option) {
    switch (option) {
    case StatusOption::Active:
        return 0;
    case StatusOption::KIA:
        return 6;
    case StatusOption::POW:
        return 8;
    case StatusOption::Maimed:
        return 7;
    case StatusOption::Imprisoned:
        return 9;
    case StatusOption::Executed:
        return 10;
    }
    // Reached only by a value that is none of the enumerators, which is then written as Active.
    return 0;
}

// Writes the chosen status into the save, or with no option only refreshes the summary. It does
// not use writeOpenSave, because it needs the counts from the fresh read to find the status byte.
void AcceptPilotStatus(AppState& app, std::optional<StatusOption> option) {
    ActionScope action(app);
    app.DetailSwitch = 1;
    if (option) {
        // The position of the byte depends on the victories and medals in the file right now: a
        // pilot with 3 victories and 2 medals has it five entries further on than one with none.
        // Counts from an older summary could point into the middle of an entry.
        if (const auto c = readOpenSave(app)) {
            const std::string_view status = StatusText(StatusByte(*option), StatusSet::OpenCampaign);
            const std::string change =
                "Change Pilot Status to " + (status.empty() ? std::string("Active") : std::string(status));
            // The status byte ends the player's record: only a record that lies wholly inside the
            // file says where that is.
            const std::uint64_t offset =
                PlayerRecordStart + record::FixedSize - 1 +
                record::EntrySize * static_cast<std::uint64_t>(c->VictoryCount + c->MedalCount);
            const std::array<std::uint8_t, 1> byte{static_cast<std::uint8_t>(StatusByte(*option))};
            // The completeness test comes before the restore point, so a cut record costs neither
            // a restore point nor a write.
            if (!c->Complete)
                app.ui().Message(campaignFileNote(app));
            else if (KeepRestorePoint(app, change) && !files::WriteAt(app.files.CampaignDat, offset, byte))
                app.ui().Message(campaignFileNote(app));
        }
    }
    RefreshCampaignSummary(app);
}

// Lists the squadrons the pilot could move to: same type and nation as his own, and in the
// campaign's region on its current date. His own squadron is not filtered out. Each choice carries
// its table index, the number AcceptChangeSquadron stores.
std::vector<SquadronChoice> AvailableSquadrons(const AppState& app) {
    std::vector<SquadronChoice> choices;
    const auto& table = app.squadrons.Table;
    const int current = app.squadrons.CurrentSquadron;
    if (current < 0 || static_cast<std::size_t>(current) >= table.size()) return choices;
    const Squadron& own = table[static_cast<std::size_t>(current)];
    const CampaignValues& c = app.CampaignSummary;
    const std::int32_t today = c.ShortYear * 10000 + c.Month * 100 + c.Day;
    // Bounded by the table as well as by LastFullSquadron, so a shorter table is not read past its
    // end.
    const int last = std::min<int>(LastFullSquadron, static_cast<int>(table.size()) - 1);
    for (int number = 0; number <= last; ++number) {
        const Squadron& s = table[static_cast<std::size_t>(number)];
        // Dropping squadrons without locations here is also what allows the call to back() on the
        // next line.
        if (s.Locations.empty() || s.TypeCode != own.TypeCode || s.NationCode != own.NationCode) continue;
        // A squadron with no region for today is judged by its last listed location.
        const std::string region = SquadronRegionOn(s, today).value_or(s.Locations.back().Region);
        if (region == c.RegionText) choices.push_back({number, s.Name + " " + region});
    }
    return choices;
}

void AcceptChangeSquadron(AppState& app, std::optional<int> squadron) {
    ActionScope action(app);
    app.DetailSwitch = 1;
    // The squadron is stored in a single byte, so a larger number would be cut to a different
    // squadron.
    if (squadron && *squadron >= 0 && *squadron <= 255) {
        const std::array<std::uint8_t, 1> byte{static_cast<std::uint8_t>(*squadron)};
        const auto& table = app.squadrons.Table;
        const auto at = static_cast<std::size_t>(*squadron);
        const std::string change = "Change Squadron to " + (at < table.size() && table[at].Present
                                                                ? table[at].Name
                                                                : "squadron " + std::to_string(*squadron));
        // The save holds the squadron in two places that must agree. The second write is made only
        // if the first succeeded, and its empty description avoids a second restore point, which
        // would capture the save with just one of them changed.
        if (writeOpenSave(app, HeaderSquadronOffset, byte, change)) writeOpenSave(app, SaveSquadronOffset, byte, {});
    }
    RefreshCampaignSummary(app);
}

// Puts the backup save, and its mission if there is one, in place of the current files. The
// question comes before any change, then the backup is checked, a restore point kept, the save
// copied and finally the mission handled.
void RestoreLastPilot(AppState& app) {
    app.DetailSwitch = 1;
    const SlotFiles& f = app.files;
    if (files::ProbeNoTrace(f.BackupDat) == 0) {
        app.ui().Message("No backup file available for this campaign.");
        return;
    }
    // Without a backed-up mission the current one is deleted with the restore: the player is told before.
    const bool missionGoes = files::ProbeNoTrace(f.BackupMis) == 0 && files::ProbeNoTrace(f.CampaignMis) > 0;
    std::string question = "Restore the campaign saved before the last completed mission?";
    if (missionGoes)
        question += " There is no backup of its mission, so the current mission file " +
                    files::NativePath(f.CampaignMis) +
                    " will be deleted and the simulator will prepare a new one.";
    if (!app.ui().AskDestructive(question, "Restore Last Pilot", openCampaignLine(app))) return;
    ActionScope action(app);
    // A damaged backup would replace a good campaign with nothing the simulator can load.
    const auto backup = files::ReadAll(f.BackupDat, SaveMaximumSize);
    if (!backup || !ReadCampaignSave(*backup).Loaded) {
        app.ui().Message("The backup file " + files::NativePath(f.BackupDat) +
                         " is not a campaign save; the campaign was left as it is.");
        return;
    }
    if (!KeepRestorePoint(app, "Restore Last Pilot")) return;
    // The save is replaced before the mission is touched, so a failed copy leaves the current save
    // and its mission still belonging together.
    if (!files::Copy(f.BackupDat, f.CampaignDat)) {
        app.ui().Message("The backup file " + files::NativePath(f.BackupDat) + " could not be copied over " +
                         files::NativePath(f.CampaignDat) + "; the campaign was left as it is.");
        return;
    }
    // The mission goes with the save it was prepared for. Without a backed-up mission the current one
    // belongs to the later state, so it goes (the simulator prepares a new one, as after Delete Mission).
    const bool mission = (files::ProbeNoTrace(f.BackupMis) > 0 ? files::Copy(f.BackupMis, f.CampaignMis)
                                                              : files::Delete(f.CampaignMis)).ok();
    // The restored save stays even if this step fails, so the player is told to remove the mission
    // himself and the summary is still refreshed.
    if (!mission)
        app.ui().Message("The mission file " + files::NativePath(f.CampaignMis) +
                         " could not be replaced; delete the mission before flying the restored campaign.");
    RefreshCampaignSummary(app);
}

// Removes only the prepared mission file, after a confirmation and a restore point. If the restore
// point cannot be kept, the mission stays.
void DeleteMission(AppState& app) {
    app.DetailSwitch = 1;
    const std::string& mission = app.files.CampaignMis;
    if (files::ProbeNoTrace(mission) == 0) {
        app.ui().Message("No mission to delete.");
        return;
    }
    if (!app.ui().AskDestructive("Delete currently assigned mission?", "Delete Mission", files::NativePath(mission)))
        return;
    ActionScope action(app);
    if (!KeepRestorePoint(app, "Delete Mission")) return;
    if (!files::Delete(mission))
        app.ui().Message("The mission file " + files::NativePath(mission) + " could not be deleted.");
}

// Uses the same numbering as the medal rules: 0 Germany, 1 France, 2 Britain, 3 United States.
// Other numbers give an empty text.
std::string CountryText(int nationality) {
    static constexpr std::array<const char*, 4> countries{"Germany", "France", "Britain", "United States"};
    return nationality >= 0 && nationality < 4 ? countries[static_cast<std::size_t>(nationality)] : "";
}

// An empty status text becomes "OK" here, whereas AcceptPilotStatus describes it as "Active".
std::string EditPilotStatusText(int code) {
    // The roster viewer knows no executions, and calls every pilot without a mishap "OK".
    const std::string_view text = StatusText(code, StatusSet::Other);
    return text.empty() ? std::string("OK") : std::string(text);
}

// Collects the rank names of one nation in code order, or nothing for a nation outside 0 to 3. A
// code without a name is skipped, so a position in the list equals the rank code only while no
// earlier code is missing.
std::vector<std::string> RankList(int nationality) {
    std::vector<std::string> ranks;
    if (nationality < 0 || nationality > 3) return ranks;
    for (int code = 0; code < RankCount(nationality); ++code)
        if (const auto rank = RankText(nationality, code)) ranks.emplace_back(*rank);
    return ranks;
}

} // namespace vv::campaigns
