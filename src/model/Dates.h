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

// A date of the program's files and dialogs, with the year less 1900.
struct ShortDate {
    int Day = 0;
    int Month = 0;
    int ShortYear = 0;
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

// A day number as the save readers show it.
struct ConvertedDate {
    int Day = 0;
    int Month = 0;
    int Year = 0;
    int ShortYear = 0;
    int DayOfYear = 0;
    std::string DateText; // "05/08/1917 "
};
// nullopt for a day number in no year: the reader keeps the date it showed before.
std::optional<ConvertedDate> ConvertDayNumber(std::int32_t dayNumber);
// Tells "Dates are outside of VAVA coverage" for a day number outside coverage; within one
// refresh of the campaign summary (which converts the same dates many times) only once.
void WarnOutsideCoverage(AppState& app, std::int32_t dayNumber);

// The day number of a date, or the text that refuses it: a short year outside 15..19, a month
// outside 1..12 or a day that is not in that month (day 0 is the day before the first).
struct DayNumberResult {
    std::optional<std::int32_t> Value;
    std::string Refusal; // empty when there is a value
};
DayNumberResult DayNumber(const ShortDate& date);

// The activity of air fighting in a month (0 where the table has no value).
std::optional<int> Activity(int year, int month);

// The campaign clock's step in days from the preferences' MinStep and MaxStep and the activity of
// the month.
int TimeStepDays(const std::string& minStep, const std::string& maxStep, int activity);

// The leading number of a text as the preference values are read ("10", " 7days" -> 10, 7; no
// number -> 0).
double LeadingNumber(const std::string& text);

} // namespace vv
