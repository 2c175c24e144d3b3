#pragma once
// The simulator's dates: a 16-bit day count in which every year has 365 days, the time of day in
// milliseconds, the yymmdd numbers of the program's own files, and the campaign clock's step.

#include <cstdint>
#include <optional>
#include <string>

namespace vv {

class AppState;

struct Date {
    int Day = 0;
    int Month = 0;
    int Year = 0; // four digits
};

inline constexpr int FirstTableYear = 1915;
inline constexpr int LastTableYear = 1919;

// The day number that precedes 1 January of a year of 1915..1919.
std::int32_t YearStart(int year);
// Days of the year before the first of a month (1..12).
int MonthStart(int month);

// The date of a day number, or nullopt when it lies in no year of 1915..1919.
std::optional<Date> DayNumberToDate(std::int32_t dayNumber);
// True outside 1 August 1915 .. 31 December 1919.
bool OutsideCoverage(std::int32_t dayNumber);

// (year - 1900) * 10000 + month * 100 + day.
std::int32_t Yymmdd(int day, int month, int year);
// "05/08/1917 " (with the trailing blank).
std::string DateText(int day, int month, int year);
// Hour and minute of a time of day in milliseconds.
struct HourMinute {
    int Hour = 0;
    int Minute = 0;
};
HourMinute TimeToHourMinute(std::uint32_t milliseconds);

// The length of a month of the simulator's calendar (February has 28 days every year).
int DaysInMonth(int month);

// Day number to date as the save readers use it: sets app.dates (year, day of year, month, day,
// short year, date text). Shows "Dates are outside of VAVA coverage" for a date outside coverage;
// a day number in no year keeps the previous conversion's date.
void ConvertDayNumber(AppState& app, std::int32_t dayNumber);

// app.dates.Day, Month and ShortYear to the day number: sets ConvertedDayNumber, LowByte and
// HighByte. A short year outside 15..19, a month outside 1..12 or a day that is not in that month
// is refused: nothing is set and the text the caller shows is returned. Empty text on success.
std::string DateToDayNumber(AppState& app);

// The activity of air fighting in a month (0 where the table has no value).
std::optional<int> Activity(int year, int month);

// The campaign clock's step in days from MinStep, MaxStep and the activity of the month of the last
// day-number conversion; sets app.dates.TimeStepDays.
void ComputeTimeStep(AppState& app);

// The leading number of a text as the preference values are read ("10", " 7days" -> 10, 7; no
// number -> 0).
double LeadingNumber(const std::string& text);

} // namespace vv
