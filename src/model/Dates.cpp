#include "model/Dates.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "model/AppState.h"

namespace vv {
namespace {

constexpr std::array<std::int32_t, 5> yearStarts{61202, 61567, 61932, 62297, 62662};
constexpr std::array<int, 12> monthStarts{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr std::array<int, 12> monthLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Activity of air fighting, January to December; -1 where the table has no value.
constexpr std::array<std::array<int, 12>, 4> activity{{
    {2, 5, 10, 5, 15, 8, 16, 8, 15, 14, 10, 19},
    {17, 9, 24, 18, 16, 26, 74, 61, 103, 72, 60, 30},
    {35, 65, 132, 275, 201, 161, 187, 215, 215, 187, 148, 61},
    {72, 84, 308, 239, 241, 219, 258, 432, 502, 349, 300, -1},
}};

// "%02d" without the formatter: every listed campaign's line has several.
std::string twoDigits(int n) {
    if (n < 0 || n > 99) return std::to_string(n);
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

} // namespace

std::int32_t YearStart(int year) { return yearStarts.at(static_cast<std::size_t>(year - FirstTableYear)); }

int MonthStart(int month) { return monthStarts.at(static_cast<std::size_t>(month - 1)); }

int DaysInMonth(int month) {
    return month >= 1 && month <= 12 ? monthLengths[static_cast<std::size_t>(month - 1)] : 0;
}

std::optional<Date> DayNumberToDate(std::int32_t d) {
    int year = 0;
    for (int y = FirstTableYear; y < LastTableYear; ++y)
        if (YearStart(y) < d && d <= YearStart(y + 1)) year = y;
    if (year == 0 && YearStart(LastTableYear) < d && d <= YearStart(LastTableYear) + 365) year = LastTableYear;
    if (year == 0) return std::nullopt;
    const int dayOfYear = d - YearStart(year);
    int month = 12;
    for (int m = 1; m <= 11; ++m) {
        if (dayOfYear < monthStarts[static_cast<std::size_t>(m)] + 1) {
            month = m;
            break;
        }
    }
    return Date{dayOfYear - MonthStart(month), month, year};
}

bool OutsideCoverage(std::int32_t d) {
    return d > YearStart(LastTableYear) + 365 || d < YearStart(FirstTableYear) + 212 + 1;
}

std::int32_t Yymmdd(int day, int month, int year) { return (year - 1900) * 10000 + month * 100 + day; }

std::string DateText(int day, int month, int year) {
    // Every listed campaign and converted date has one: the usual "dd/mm/yyyy " is put together
    // in place.
    if (day >= 0 && day <= 99 && month >= 0 && month <= 99 && year >= 1000 && year <= 9999) {
        const char text[] = {static_cast<char>('0' + day / 10),   static_cast<char>('0' + day % 10),   '/',
                             static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10), '/',
                             static_cast<char>('0' + year / 1000), static_cast<char>('0' + year / 100 % 10),
                             static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10), ' '};
        return std::string(text, sizeof text);
    }
    return twoDigits(day) + "/" + twoDigits(month) + "/" + std::to_string(year) + " ";
}

HourMinute TimeToHourMinute(std::uint32_t t) {
    // Whole milliseconds per hour and per minute: the same floors as 24 * t / 86 400 000 without
    // the rounding of a floating-point division.
    const auto hour = static_cast<int>(t / 3'600'000u);
    const auto minute = static_cast<int>((t % 3'600'000u) / 60'000u);
    return {hour, minute};
}

std::optional<ConvertedDate> ConvertDayNumber(std::int32_t dayNumber) {
    const auto date = DayNumberToDate(dayNumber);
    if (!date) return std::nullopt;
    return ConvertedDate{date->Day,           date->Month, date->Year, date->Year - 1900,
                         dayNumber - YearStart(date->Year), DateText(date->Day, date->Month, date->Year)};
}

void WarnOutsideCoverage(AppState& app, std::int32_t dayNumber) {
    if (!OutsideCoverage(dayNumber)) return;
    NoticeValues& n = app.notices;
    if (!n.CoverageWarningOnce || !n.CoverageWarned) app.ui().Message("Dates are outside of VAVA coverage");
    n.CoverageWarned = true;
}

DayNumberResult DayNumber(const ShortDate& d) {
    if (d.ShortYear < 15 || d.ShortYear > 19) return {std::nullopt, "The year must lie between 1915 and 1919."};
    if (d.Month < 1 || d.Month > 12) return {std::nullopt, "The month must be a number from 1 to 12."};
    // Day 0 is the day before the first of the month: leave ends the day before the next event.
    if (d.Day < 0 || d.Day > DaysInMonth(d.Month))
        return {std::nullopt,
                "The day must be a number from 1 to " + std::to_string(DaysInMonth(d.Month)) + " in that month."};
    return {YearStart(1900 + d.ShortYear) + d.Day + MonthStart(d.Month), {}};
}

std::optional<int> Activity(int year, int month) {
    if (year < 1915 || year > 1918 || month < 1 || month > 12) return std::nullopt;
    const int a = activity[static_cast<std::size_t>(year - 1915)][static_cast<std::size_t>(month - 1)];
    if (a < 0) return std::nullopt;
    return a;
}

double LeadingNumber(const std::string& text) {
    // Like the old Val(): blanks are skipped, the number ends at the first character that cannot
    // continue it, and a text without a number is 0.
    std::string digits;
    bool seenPoint = false;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) digits += text[i++];
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            digits += c;
        } else {
            break;
        }
    }
    if (digits.empty() || digits == "-" || digits == "+") return 0;
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    return std::isfinite(value) ? value : 0;
}

int TimeStepDays(const std::string& minStepText, const std::string& maxStepText, int activity) {
    const double minStep = LeadingNumber(minStepText);
    const double maxStep = LeadingNumber(maxStepText);
    const double span = minStep + std::floor(maxStep - minStep);
    // span * (502 - A) / 502 keeps exact results exact (A = 251 halves without rounding error).
    const double step = std::floor(span * (502 - activity) / 502.0);
    return step > 1e9 ? 1'000'000'000 : step < -1e9 ? -1'000'000'000 : static_cast<int>(step);
}

} // namespace vv
