#include "campaigns/CampaignAdvance.h"

#include <algorithm>

#include "model/AppState.h"
#include "model/CampaignHistory.h"
#include "model/Files.h"
#include "model/CampaignSummary.h"
#include "model/Dates.h"
#include "model/Notices.h"
#include "model/PilotRecords.h"
#include "model/Squadrons.h"
#include "model/Tables.h"

namespace vv::campaigns {
namespace {

struct MedalRule {
    int code;
    int victories;
};

// What each nation awards, and at how many victories.
const std::vector<MedalRule>& medalRules(int nationality) {
    static const std::vector<MedalRule> german = {{9, 80}, {10, 40}, {11, 20}, {12, 15}, {13, 6}, {14, 1}};
    static const std::vector<MedalRule> french = {{6, 40}, {7, 5}, {8, 30}};
    static const std::vector<MedalRule> british = {{6, 40}, {8, 30}, {0, 40}, {1, 30}, {2, 15}, {3, 5}};
    static const std::vector<MedalRule> american = {{6, 40}, {7, 5}, {8, 30}, {4, 15}, {5, 5}};
    static const std::vector<MedalRule> none;
    switch (nationality) {
    case 0: return german;
    case 1: return french;
    case 2: return british;
    case 3: return american;
    default: return none;
    }
}

constexpr std::uint64_t dateOffset = 3200;
constexpr std::uint64_t victoryCountOffset = 3343;
constexpr std::uint64_t firstVictoryOffset = 3347;
constexpr const char* tempFile = "temp.dat";

// The status stops shared by both buttons: true when the pilot can go no further.
bool statusStops(AppState& app) {
    const CampaignValues& c = app.CampaignSummary;
    const std::string who = c.RankText + " " + c.FirstName + " " + c.LastName;
    switch (c.StatusCode) {
    case 6: app.ui().Message(who + " died on " + c.DateText + "."); return true;
    case 8: app.ui().Message(who + " is a Prisoner of War."); return true;
    case 9: app.ui().Message(who + " was imprisoned on " + c.DateText + "."); return true;
    default: return false;
    }
}

bool readable(AppState& app) {
    if (app.CampaignSummary.Loaded) return true;
    app.ui().Message("The campaign file " + files::NativePath(app.files.CampaignDat) +
                     " could not be read, so it was not changed.");
    return false;
}

// A yymmdd date as written: the day before the first of a month is its day 0.
ShortDate shortDateOf(std::int32_t yymmdd) {
    const int shortYear = yymmdd / 10000;
    return {yymmdd % 100, (yymmdd - shortYear * 10000) / 100, shortYear};
}

// Day number of a yymmdd date; the refusal is told.
std::optional<std::int32_t> dayNumberOf(AppState& app, std::int32_t yymmdd) {
    DayNumberResult n;
    {
        BusyScope busy(app.ui());
        StatusScope status(app.ui(), "Converting dates");
        n = DayNumber(shortDateOf(yymmdd));
    }
    if (!n.Value) app.ui().Message(n.Refusal);
    return n.Value;
}

bool writeDay(AppState& app, std::int32_t dayNumber) {
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(dayNumber % 256), static_cast<std::uint8_t>(dayNumber / 256)};
    if (files::WriteAt(app.files.CampaignDat, dateOffset, bytes)) return true;
    app.ui().Message("The new date could not be written into " + files::NativePath(app.files.CampaignDat) +
                     ".");
    return false;
}

// One decoration: the save gets the entry through "temp.dat", replaced only once the whole new
// content is written.
bool award(AppState& app, int code) {
    const CampaignValues& c = app.CampaignSummary;
    // Only a record that lies wholly inside the file says where its medal list ends: inserting into
    // a cut one would hide the new entry and have the same medal awarded again.
    if (!c.Complete) {
        app.ui().Message("The campaign file " + files::NativePath(app.files.CampaignDat) +
                         " ends inside the pilot's record, so no medal was written into it.");
        return false;
    }
    const auto save = files::ReadAll(app.files.CampaignDat, SaveMaximumSize);
    if (!save) return false;
    const auto nV = ByteView(*save).u16(victoryCountOffset);
    const auto nM = nV ? ByteView(*save).u8(firstVictoryOffset + 16ull * *nV) : std::nullopt;
    if (!nV || !nM) return false;
    const auto updated = InsertMedal(*save, *nV, *nM, c.Day, c.Month, c.ShortYear + 1900, code);
    if (!updated || !files::WriteAtomic(tempFile, *updated) || !files::Copy(tempFile, app.files.CampaignDat)) {
        app.ui().Message("The medal could not be written into " + files::NativePath(app.files.CampaignDat) +
                         "; the save was not changed.");
        return false;
    }
    app.ui().Message("On " + c.DateText + c.RankText + " " + c.FirstName + c.LastName + "was issued the " +
                     MedalName(code).value_or(std::string()) + " medal.");
    return true;
}

// The days Next Event will move the clock, worked out before anything is written so that the
// restore point can say so; the shared values the step uses are left as they were. -1 when the
// date will not move.
std::int32_t plannedDays(AppState& app) {
    const CampaignValues& c = app.CampaignSummary;
    if (app.prefs.StepTime != 1 || c.StatusCode == 6 || c.StatusCode == 8 || c.StatusCode == 9) return -1;
    const std::int32_t campaignDate = app.CampaignDate;
    const std::int32_t nextEvent = app.squadrons.NextEventDate;
    NextSquadronEvent(app);
    const int step = TimeStepDays(app.prefs.MinStep, app.prefs.MaxStep,
                                  Activity(c.Year, c.Month).value_or(app.squadrons.TimeStepActivity));
    const auto limit = DayNumber(shortDateOf(app.squadrons.NextEventDate)).Value;
    const std::int32_t days = limit ? StepDays(step, c.CurrentDayNumber, *limit) : -1;
    app.CampaignDate = campaignDate;
    app.squadrons.NextEventDate = nextEvent;
    return days < 0 ? -1 : days;
}

} // namespace

std::vector<int> DueMedals(int nationality, int victories, const std::vector<int>& held) {
    std::vector<int> due;
    for (const MedalRule& rule : medalRules(nationality))
        if (victories >= rule.victories && std::find(held.begin(), held.end(), rule.code) == held.end())
            due.push_back(rule.code);
    std::sort(due.begin(), due.end());
    return due;
}

std::optional<Bytes> InsertMedal(std::span<const std::uint8_t> save, int victoryCount, int medalCount, int day,
                                 int month, int year, int code) {
    if (victoryCount < 0 || medalCount < 0 || medalCount >= 255) return std::nullopt;
    const std::uint64_t countAt = firstVictoryOffset + 16ull * static_cast<std::uint64_t>(victoryCount);
    const std::uint64_t entry = 3351 + 16ull * static_cast<std::uint64_t>(victoryCount + medalCount);
    const std::uint64_t at = entry - 3;
    // The existing entries must all be there: the new one goes after the last.
    if (entry > save.size() || countAt >= save.size()) return std::nullopt;
    Bytes out(save.begin(), save.begin() + static_cast<std::ptrdiff_t>(at));
    const std::uint8_t block[16] = {0, 0, 0, static_cast<std::uint8_t>(month), 0, 0, 0, static_cast<std::uint8_t>(day),
                                    0, 0, 0, static_cast<std::uint8_t>(year % 256), static_cast<std::uint8_t>(year / 256),
                                    0, 0, static_cast<std::uint8_t>(code)};
    out.insert(out.end(), std::begin(block), std::end(block));
    out.insert(out.end(), save.begin() + static_cast<std::ptrdiff_t>(at), save.end());
    out[countAt] = static_cast<std::uint8_t>(medalCount + 1);
    return out;
}

std::int32_t StepDays(int timeStepDays, std::int32_t currentDay, std::int32_t limitDay) {
    std::int32_t days = timeStepDays;
    if (days >= limitDay - currentDay) days = limitDay - currentDay - 1;
    return days;
}

void NextEvent(AppState& app) {
    ActionScope action(app);
    files::OperationScope operation; // the files it reads again between its writes are read once
    app.DetailSwitch = 1;
    RefreshCampaignSummary(app);
    if (!readable(app)) return;

    // One restore point before the first write, whichever that is, named for all that follows.
    std::optional<bool> kept;
    auto keep = [&] {
        if (!kept) {
            const CampaignValues& c = app.CampaignSummary;
            std::vector<int> held;
            for (const DatedEntry& m : c.Medals) held.push_back(m.Code);
            const auto medals = app.prefs.awardDecorations == 1 ? DueMedals(c.Nationality, c.VictoryCount, held)
                                                                : std::vector<int>{};
            kept = KeepRestorePoint(app, NextEventDescription(plannedDays(app), medals)).ok();
        }
        return *kept;
    };

    if (app.prefs.awardDecorations == 1) {
        // One at a time: each award moves the fields after it, so the save is read again in between.
        for (;;) {
            const CampaignValues& c = app.CampaignSummary;
            std::vector<int> held;
            for (const DatedEntry& m : c.Medals) held.push_back(m.Code);
            const auto due = DueMedals(c.Nationality, c.VictoryCount, held);
            if (due.empty() || !keep() || !award(app, due.front())) break;
            app.LastTransferDate = app.CampaignDate;
            RefreshCampaignSummary(app);
            if (!readable(app)) return;
        }
    }

    if (statusStops(app)) return;
    {
        BusyScope busy(app.ui());
        if (app.prefs.StepTime != 1) {
            app.ui().Message("Time was not advanced. (See Preferences and choose 'Step Time' if you want "
                             "Rezudede Vovevir to progress time.");
        } else {
            NextSquadronEvent(app);
            // The step follows the activity of the campaign's own month; a month the table has no
            // value for keeps the activity of the step before.
            const CampaignValues& c = app.CampaignSummary;
            if (const auto a = Activity(c.Year, c.Month)) app.squadrons.TimeStepActivity = *a;
            const int step = TimeStepDays(app.prefs.MinStep, app.prefs.MaxStep, app.squadrons.TimeStepActivity);
            const auto limitDay = dayNumberOf(app, app.squadrons.NextEventDate);
            if (!limitDay) return;
            const std::int32_t currentDay = app.CampaignSummary.CurrentDayNumber;
            const std::int32_t days = StepDays(step, currentDay, *limitDay);
            if (days < 0) {
                app.ui().Message("This campaign is already past the last date it can be moved to, so the date was "
                                 "not changed.");
                return;
            }
            // Said only once the new date is in the save.
            if (!keep() || !writeDay(app, currentDay + days)) return;
            if (days == 0)
                app.ui().Message("Destiny and Duty call - a mission must be flown today!");
            else
                app.ui().Message(std::to_string(days) + " day" + (days == 1 ? "" : "s") + " later....");
        }
        app.LastTransferDate = app.CampaignDate;
        RefreshCampaignSummary(app);
    }
}

void RequestLeave(AppState& app) {
    ActionScope action(app);
    files::OperationScope operation;
    app.DetailSwitch = 1;
    RefreshCampaignSummary(app);
    if (!readable(app) || statusStops(app)) return;
    NextSquadronEvent(app);
    const std::int32_t leave = app.squadrons.NextEventDate - 1;
    const auto leaveDay = dayNumberOf(app, leave);
    if (!leaveDay) return;
    if (*leaveDay - app.CampaignSummary.CurrentDayNumber < 2) {
        app.ui().Message("There is no leave available at this time - you are required at the Front!");
        return;
    }
    const ShortDate d = shortDateOf(leave);
    const std::string until = std::to_string(d.Day) + "/" + std::to_string(d.Month) + "/" + std::to_string(d.ShortYear);
    if (!app.ui().Ask("Leave is available until " + until + " do you wish to take it?", "Request Leave")) return;
    if (!KeepRestorePoint(app, "Request Leave until " + until))
        return;
    if (!writeDay(app, *leaveDay)) return;
    RefreshCampaignSummary(app);
}

} // namespace vv::campaigns
