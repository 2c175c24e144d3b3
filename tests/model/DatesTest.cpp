/*
 * Checks the conversions between running day numbers, calendar dates, printed date texts and times
 * in milliseconds, and the length of a time step. Day numbers cover 1915 to 1919, with each year
 * counted as 365 days, 1916 included. Expected values are mostly written as the number of the day
 * before 1 January plus the day of the year, so the tests share that arithmetic in both
 * directions. Failed conversions show up as empty optionals, refusal texts or messages in the test
 * application.
 */
#include <gtest/gtest.h>

#include "model/Dates.h"
#include "model/TestSupport.h"

using namespace vv;

namespace {

TEST(Dates, ConvertDayNumber) {
    struct Case {
        std::int32_t dayNumber;
        Date date;
        bool warns;
    };
    // 61202 is the day before 1 January 1915, and 61202 + 2 * 365 = 61932 is 31 December 1916. The
    // first row still converts to a date although it warns: coverage is narrower than the range of
    // valid day numbers.
    const std::vector<Case> cases = {
        {61202 + 1, {1, 1, 1915}, true},     // before 1 August 1915
        {61202 + 213, {1, 8, 1915}, false},  // 1 August 1915
        {61932, {31, 12, 1916}, false},      // the last day of 1916, not 1917
        {61932 + 90 + 3, {3, 4, 1917}, false},
        {62297 + 304 + 11, {11, 11, 1918}, false},
        {62662 + 365, {31, 12, 1919}, false},
    };
    for (const Case& c : cases) {
        // A new application for each row keeps the message count from carrying over.
        test::TestApp t;
        const auto d = ConvertDayNumber(c.dayNumber);
        // ASSERT leaves the test here, before an empty optional would be dereferenced below.
        ASSERT_TRUE(d) << c.dayNumber;
        EXPECT_EQ(d->Day, c.date.Day) << c.dayNumber;
        EXPECT_EQ(d->Month, c.date.Month) << c.dayNumber;
        EXPECT_EQ(d->Year, c.date.Year) << c.dayNumber;
        EXPECT_EQ(d->ShortYear, c.date.Year - 1900);
        WarnOutsideCoverage(t.app, c.dayNumber);
        EXPECT_EQ(t.ui.messages.size(), c.warns ? 1u : 0u) << c.dayNumber;
    }
    const auto april = ConvertDayNumber(61932 + 90 + 3);
    ASSERT_TRUE(april);
    // The text ends in a space, which the comparison includes.
    EXPECT_EQ(april->DateText, "03/04/1917 ");
    EXPECT_EQ(april->DayOfYear, 93);
    // A day number in no year has no date, and warns.
    EXPECT_FALSE(ConvertDayNumber(62662 + 366));
    EXPECT_FALSE(ConvertDayNumber(0));
    test::TestApp t;
    WarnOutsideCoverage(t.app, 62662 + 366);
    EXPECT_EQ(t.ui.messages, std::vector<std::string>{"Dates are outside of VAVA coverage"});
}

TEST(Dates, DayNumber) {
    const auto armistice = DayNumber({11, 11, 18});
    EXPECT_EQ(armistice.Value, 62297 + 304 + 11);
    EXPECT_EQ(armistice.Refusal, "");
    // 334 days run to the end of November, so this gives 62662, the base for 1919.
    EXPECT_EQ(DayNumber({31, 12, 18}).Value, 62297 + 334 + 31);
    // Day 0 of June is 31 May.
    const auto june = DayNumber({0, 6, 17});
    // Day 0 is accepted, unlike -1 below: 61932 + 151 + 0 = 62083, which converts back to 31 May.
    ASSERT_TRUE(june.Value);
    const auto may = DayNumberToDate(*june.Value);
    ASSERT_TRUE(may);
    EXPECT_EQ(may->Day, 31);
    EXPECT_EQ(may->Month, 5);

    struct Bad {
        ShortDate date;
        const char* refusal;
    };
    // The upper limit in the day's refusal follows the month, and February 1916 has 28 days here.
    const Bad bad[] = {
        {{1, 1, 14}, "The year must lie between 1915 and 1919."},
        {{1, 1, 20}, "The year must lie between 1915 and 1919."},
        {{1, 0, 17}, "The month must be a number from 1 to 12."},
        {{1, 13, 17}, "The month must be a number from 1 to 12."},
        {{-1, 5, 17}, "The day must be a number from 1 to 31 in that month."},
        {{29, 2, 16}, "The day must be a number from 1 to 28 in that month."},
        {{31, 4, 17}, "The day must be a number from 1 to 30 in that month."},
    };
    for (const Bad& b : bad) {
        const auto n = DayNumber(b.date);
        EXPECT_FALSE(n.Value) << b.date.Day << "/" << b.date.Month << "/" << b.date.ShortYear;
        EXPECT_EQ(n.Refusal, b.refusal);
    }
}

TEST(Dates, TextsAndTimeOfDay) {
    EXPECT_EQ(DateText(5, 8, 1917), "05/08/1917 ");
    EXPECT_EQ(Yymmdd(11, 11, 1918), 181111);
    const auto noon = TimeToHourMinute(45'000'000);
    EXPECT_EQ(noon.Hour, 12);
    EXPECT_EQ(noon.Minute, 30);
    // The 59'999 milliseconds left over are dropped, not rounded up to 7:06.
    const auto early = TimeToHourMinute(7 * 3'600'000 + 5 * 60'000 + 59'999);
    EXPECT_EQ(early.Hour, 7);
    EXPECT_EQ(early.Minute, 5);
    // The minute is what is left of the hour, whatever the hour: both ends of every minute.
    for (int hour : {1, 9, 13, 23})
        for (int minute : {0, 1, 30, 59})
            for (int rest : {0, 59'999}) {
                // The largest sum, 23:59:59.999, is 86'399'999 and fits an int before the cast.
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
    // The step shrinks as the activity A grows: floor(max * (502 - A) / 502). At A = 502 it is 0
    // even with a minimum of "1".
    const std::vector<Case> cases = {
        {"1", "10", 1915, 1, 9},     // A = 2: floor(10 * 500 / 502)
        {"1", "10", 1918, 9, 0},     // A = 502
        {"2", "30", 1917, 4, 13},    // A = 275: floor(30 * 227 / 502)
        {"", "", 1916, 7, 0},        // empty values count as 0
        {"1", "junk", 1915, 1, 0},
        {"3", "7days", 1915, 3, 6},  // the leading number of the text: floor(7 * 492 / 502)
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeStepDays(c.minStep, c.maxStep, Activity(c.year, c.month).value_or(-1)), c.days)
            << c.year << "-" << c.month;
    // December 1918 and 1919 have no value.
    EXPECT_FALSE(Activity(1918, 12));
    EXPECT_FALSE(Activity(1919, 1));
    EXPECT_EQ(Activity(1918, 11), 300);
}

} // namespace
