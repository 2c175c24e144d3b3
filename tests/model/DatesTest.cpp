#include <gtest/gtest.h>

#include "model/Dates.h"
#include "model/TestSupport.h"

using namespace vv;

namespace {

TEST(Dates, DayNumberToDate) {
    struct Case {
        std::int32_t dayNumber;
        Date date;
        bool warns;
    };
    const std::vector<Case> cases = {
        {61202 + 1, {1, 1, 1915}, true},     // before 1 August 1915
        {61202 + 213, {1, 8, 1915}, false},  // 1 August 1915
        {61932, {31, 12, 1916}, false},      // the last day of 1916, not 1917
        {61932 + 90 + 3, {3, 4, 1917}, false},
        {62297 + 304 + 11, {11, 11, 1918}, false},
        {62662 + 365, {31, 12, 1919}, false},
    };
    for (const Case& c : cases) {
        test::TestApp t;
        ConvertDayNumber(t.app, c.dayNumber);
        EXPECT_EQ(t.app.dates.Day, c.date.Day) << c.dayNumber;
        EXPECT_EQ(t.app.dates.Month, c.date.Month) << c.dayNumber;
        EXPECT_EQ(t.app.dates.Year, c.date.Year) << c.dayNumber;
        EXPECT_EQ(t.app.dates.ShortYear, c.date.Year - 1900);
        EXPECT_EQ(t.ui.messages.size(), c.warns ? 1u : 0u) << c.dayNumber;
    }
    test::TestApp t;
    ConvertDayNumber(t.app, 61932 + 90 + 3);
    EXPECT_EQ(t.app.dates.DateText, "03/04/1917 ");
    EXPECT_EQ(t.app.dates.DayOfYear, 93);
    // A day number in no year warns and keeps the previous date.
    ConvertDayNumber(t.app, 62662 + 366);
    EXPECT_EQ(t.ui.messages, std::vector<std::string>{"Dates are outside of VAVA coverage"});
    EXPECT_EQ(t.app.dates.DateText, "03/04/1917 ");
    ConvertDayNumber(t.app, 0);
    EXPECT_EQ(t.app.dates.Year, 1917);
}

TEST(Dates, DateToDayNumber) {
    test::TestApp t;
    t.app.dates.Day = 11;
    t.app.dates.Month = 11;
    t.app.dates.ShortYear = 18;
    EXPECT_EQ(DateToDayNumber(t.app), "");
    EXPECT_EQ(t.app.dates.ConvertedDayNumber, 62297 + 304 + 11);
    EXPECT_EQ(t.app.dates.HighByte, 244);
    EXPECT_EQ(t.app.dates.LowByte, 148);
    EXPECT_EQ(t.app.dates.ConvertedDayNumber, 244 * 256 + 148);
    // The caption and the hourglass are up while it works and restored afterwards.
    EXPECT_EQ(t.ui.statuses, (std::vector<std::string>{"Converting dates", ""}));
    EXPECT_EQ(t.ui.busyDepth, 0);

    t.app.dates.Month = 12;
    t.app.dates.Day = 31;
    EXPECT_EQ(DateToDayNumber(t.app), "");
    EXPECT_EQ(t.app.dates.ConvertedDayNumber, 62297 + 334 + 31);
    // Day 0 of June is 31 May.
    t.app.dates.Day = 0;
    t.app.dates.Month = 6;
    t.app.dates.ShortYear = 17;
    EXPECT_EQ(DateToDayNumber(t.app), "");
    const auto may = DayNumberToDate(t.app.dates.ConvertedDayNumber);
    ASSERT_TRUE(may);
    EXPECT_EQ(may->Day, 31);
    EXPECT_EQ(may->Month, 5);

    struct Bad {
        int day, month, shortYear;
    };
    for (const Bad b : {Bad{1, 1, 14}, Bad{1, 1, 20}, Bad{1, 0, 17}, Bad{1, 13, 17}, Bad{-1, 5, 17}, Bad{29, 2, 16},
                        Bad{31, 4, 17}}) {
        test::TestApp bad;
        bad.app.dates.ConvertedDayNumber = 7;
        bad.app.dates.Day = b.day;
        bad.app.dates.Month = b.month;
        bad.app.dates.ShortYear = b.shortYear;
        EXPECT_NE(DateToDayNumber(bad.app), "") << b.day << "/" << b.month << "/" << b.shortYear;
        EXPECT_EQ(bad.app.dates.ConvertedDayNumber, 7); // nothing set
        EXPECT_EQ(bad.ui.busyDepth, 0);
    }
}

TEST(Dates, TextsAndTimeOfDay) {
    EXPECT_EQ(DateText(5, 8, 1917), "05/08/1917 ");
    EXPECT_EQ(Yymmdd(11, 11, 1918), 181111);
    const auto noon = TimeToHourMinute(45'000'000);
    EXPECT_EQ(noon.Hour, 12);
    EXPECT_EQ(noon.Minute, 30);
    const auto early = TimeToHourMinute(7 * 3'600'000 + 5 * 60'000 + 59'999);
    EXPECT_EQ(early.Hour, 7);
    EXPECT_EQ(early.Minute, 5);
    // The minute is what is left of the hour, whatever the hour: both ends of every minute.
    for (int hour : {1, 9, 13, 23})
        for (int minute : {0, 1, 30, 59})
            for (int rest : {0, 59'999}) {
                const auto t = static_cast<std::uint32_t>(hour * 3'600'000 + minute * 60'000 + rest);
                const auto hm = TimeToHourMinute(t);
                EXPECT_EQ(hm.Hour, hour) << t;
                EXPECT_EQ(hm.Minute, minute) << t;
            }
}

TEST(Dates, TimeStepFollowsTheActivityOfTheMonth) {
    struct Case {
        const char* minStep;
        const char* maxStep;
        int year, month, days;
    };
    const std::vector<Case> cases = {
        {"1", "10", 1915, 1, 9},     // A = 2: floor(10 * 500 / 502)
        {"1", "10", 1918, 9, 0},     // A = 502
        {"2", "30", 1917, 4, 13},    // A = 275: floor(30 * 227 / 502)
        {"", "", 1916, 7, 0},        // empty values count as 0
        {"1", "junk", 1915, 1, 0},
        {"3", "7days", 1915, 3, 6},  // the leading number of the text: floor(7 * 492 / 502)
    };
    for (const Case& c : cases) {
        test::TestApp t;
        t.app.prefs.MinStep = c.minStep;
        t.app.prefs.MaxStep = c.maxStep;
        t.app.dates.Year = c.year;
        t.app.dates.Month = c.month;
        ComputeTimeStep(t.app);
        EXPECT_EQ(t.app.dates.TimeStepDays, c.days) << c.year << "-" << c.month;
    }
    // December 1918 has no value: the previous month's activity stays.
    test::TestApp t;
    t.app.prefs.MinStep = "1";
    t.app.prefs.MaxStep = "10";
    t.app.dates.Year = 1918;
    t.app.dates.Month = 9;
    ComputeTimeStep(t.app);
    t.app.dates.Month = 12;
    ComputeTimeStep(t.app);
    EXPECT_EQ(t.app.dates.Activity, 502);
    EXPECT_EQ(t.app.dates.TimeStepDays, 0);
}

} // namespace
