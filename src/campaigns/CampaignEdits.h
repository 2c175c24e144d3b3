#pragma once
// Changes the Modify Campaign screen and its dialogs make to the open campaign's save: the date,
// the enlistment date, the hour, the pilot's status and squadron, the mission and the backup; and
// the game date the main menu sets. Every check happens before a byte is written, and each write
// touches only the bytes it names. The OK handlers of the dialogs are these functions: they tell
// the user through app.ui() and give whether the dialog is done.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Dates.h"

namespace vv {

class AppState;

namespace campaigns {

// Save offsets the modifications write (the date and time are in model/CampaignSummary.h).
inline constexpr std::uint64_t EnlistmentOffset = 3291; // 16-bit day number in the player's record
inline constexpr std::uint64_t HeaderSquadronOffset = 112;

// The first and last enlistment dates the program accepts, as yymmdd numbers.
inline constexpr std::int32_t FirstEnlistment = 140808;
inline constexpr std::int32_t LastEnlistment = 181111;

// The three boxes of a date dialog read as a date of the simulator's calendar (no 29 February),
// with a short year from `firstShortYear` to `lastShortYear`. On refusal the date is empty and
// `refusal` says what is wrong.
struct DateBoxes {
    std::optional<ShortDate> date;
    std::string refusal;
};
DateBoxes ReadDateBoxes(std::string_view day, std::string_view month, std::string_view year,
                        int firstShortYear, int lastShortYear);

// The texts the main menu puts into the date boxes for a yymmdd date: the last two digits, the
// two before them and the first two, as written. All empty for 0.
struct DateTexts {
    std::string Day;
    std::string Month;
    std::string Year;
};
DateTexts GameDateBoxes(std::int32_t yymmdd);

// The first location entry of the player's squadron (app.squadrons.CurrentSquadron), four-digit
// year; nullopt when the squadron has none.
std::optional<Date> SquadronFirstDate(const AppState& app);
// SquadronText + " first appears at the front on " + d/m/yyyy, or empty when that date is unknown.
std::string FirstAppearanceText(const AppState& app);

// The dialogs' OKs below tell the user what they refused or could not write, and are true when the
// dialog may close: a refusal is no failure of the disk, so they answer yes or no, not a Result.

// Change Current Date's OK. With no campaign open (CurrentSlot 150) it sets the game date
// (CampaignDate) and runs the dated transfer; otherwise it refuses a date before the player's
// squadron first appears at the front, writes the day number at 3200 and refreshes the summary.
[[nodiscard]] bool AcceptChangeDate(AppState& app, std::string_view day, std::string_view month, std::string_view year);

// The enlistment date's day number in 1914..1918 (1914 starts 365 days before 1915), and back.
// nullopt outside those years.
std::optional<Date> EnlistmentDayNumberToDate(std::int32_t dayNumber);
std::optional<std::int32_t> EnlistmentDayNumber(const ShortDate& date);

// The enlistment date of the open campaign's save, as the dialog's boxes show it. A day number
// outside 1914..1918, or a save too short, gives the campaign's own date; nullopt without one.
std::optional<ShortDate> ReadEnlistmentDate(AppState& app);
// Enlistment Date's OK: refuses a date before 8 August 1914 or after 11 November 1918, writes the
// day number at 3291 and refreshes the summary.
[[nodiscard]] bool AcceptEnlistmentDate(AppState& app, std::string_view day, std::string_view month, std::string_view year);

// Change Hour's OK: the hour (0..23, minutes always 0) at 3204..3207, the summary refreshed, the
// hour's 3D files transferred and the mission prepared for the old hour deleted. Refuses no hour.
[[nodiscard]] bool AcceptChangeHour(AppState& app, std::optional<int> hour);

// The options of the Change Pilot Status dialog and the status bytes they stand for.
enum class StatusOption { Active, KIA, POW, Maimed, Imprisoned, Executed };
// The option a status code shows; nullopt for a code no option stands for (above 10).
std::optional<StatusOption> StatusOptionOf(int statusCode);
// Active writes 0: both 0 and 1 read as an active pilot, and 0 is what a fresh pilot has.
int StatusByte(StatusOption option);
// Change Pilot Status's OK: the status byte after the player's medals, then the refresh. Nothing is
// written without an option.
void AcceptPilotStatus(AppState& app, std::optional<StatusOption> option);

// The squadrons the player may move to: those of the type and nationality of his squadron that are
// based in his region today. A squadron's base today is its entry before the first move after today
// (its last entry when no move lies ahead).
struct SquadronChoice {
    int Number = 0;
    std::string Text; // name + " " + region
};
std::vector<SquadronChoice> AvailableSquadrons(const AppState& app);
// Change Squadron's OK: the squadron number at 112 and 3334 when one was chosen, then the refresh.
void AcceptChangeSquadron(AppState& app, std::optional<int> squadron);

// The Modify Campaign screen's "Restore Last Pilot" and "Delete Mission", with their questions.
void RestoreLastPilot(AppState& app);
void DeleteMission(AppState& app);

// What Edit Pilot shows: the country of a nationality, the status text of its list ("OK" for an
// active pilot, and for 10) and the ranks of a nationality in code order.
std::string CountryText(int nationality);
std::string EditPilotStatusText(int statusCode);
std::vector<std::string> RankList(int nationality);

} // namespace campaigns
} // namespace vv
