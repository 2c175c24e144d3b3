#pragma once
// The sample data writes its dates as yymmdd numbers (170823 is 23 August 1917); these turn them
// into the fixture builder's fields.

#include <cstdint>

#include "fixtures/Fixtures.h"
#include "model/Dates.h"

namespace vv::samplesim {

inline int DayOf(int yymmdd) {
    return yymmdd % 100;
}
inline int MonthOf(int yymmdd) {
    return yymmdd / 100 % 100;
}
inline int YearOf(int yymmdd) {
    return 1900 + yymmdd / 10000;
}

// A dated victory, medal or transfer entry.
inline fixtures::Entry Dated(int yymmdd, int code) {
    return {.Day = DayOf(yymmdd), .Month = MonthOf(yymmdd), .Year = YearOf(yymmdd), .Code = code};
}

// The simulator's day number of a date, and back (every year has 365 days).
inline std::int32_t DayNumberOf(int yymmdd) {
    return YearStart(YearOf(yymmdd)) + MonthStart(MonthOf(yymmdd)) + DayOf(yymmdd);
}
inline int AddDays(int yymmdd, int days) {
    const auto date = DayNumberToDate(DayNumberOf(yymmdd) + days);
    return date ? Yymmdd(date->Day, date->Month, date->Year) : yymmdd;
}

} // namespace vv::samplesim
