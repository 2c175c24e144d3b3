/*
 * Moves a campaign forward in time through NextEvent and RequestLeave and checks the messages, the
 * questions and the bytes left in the save. Each test builds its own Campaign, which writes a save
 * and a squadron file whose next event is 1 June 1917, so the expected steps follow from the
 * distance to that day. A test that needs another status or year changes the kept save and writes
 * it again before the call. DueMedals and StepDays, which work on plain numbers, are also checked
 * alone.
 */
#include <gtest/gtest.h>

#include "campaigns/CampaignAdvance.h"
#include "fixtures/Fixtures.h"
#include "model/CampaignSummary.h"
#include "model/Dates.h"
#include "model/Files.h"
#include "model/Slots.h"
#include "model/TestSupport.h"

using namespace vv;
using namespace vv::campaigns;

namespace {

// Held medals are taken out of what the nation and the victory count earn: 20 victories give
// nation 0 the codes 11 to 14 when none is held, and nothing when all four are. Comparing vectors
// makes the order part of the result.
TEST(CampaignAdvance, MedalsDueByNation) {
    struct Case {
        int nationality, victories;
        std::vector<int> held, due;
    };
    const std::vector<Case> cases = {
        {0, 20, {}, {11, 12, 13, 14}},
        {0, 20, {11, 12, 13, 14}, {}},
        {0, 0, {}, {}},
        {2, 40, {1, 2, 3}, {0, 6, 8}},
        {1, 5, {}, {7}},
        {3, 15, {7}, {4, 5}},
        {7, 99, {}, {}}, // no such nation
    };
    for (const Case& c : cases) EXPECT_EQ(DueMedals(c.nationality, c.victories, c.held), c.due) << c.nationality;
}

// A step may reach the day before the limit at most: 1005 - 1000 - 1 leaves 4, so 9 is cut to 4
// and 3 passes. Zero means the limit is tomorrow; a negative result means it has been reached, and
// only its sign is fixed here.
TEST(CampaignAdvance, StepIsHeldBeforeTheLimit) {
    EXPECT_EQ(StepDays(9, 1000, 1005), 4);
    EXPECT_EQ(StepDays(3, 1000, 1005), 3);
    EXPECT_EQ(StepDays(9, 1000, 1001), 0);
    EXPECT_LT(StepDays(9, 1000, 1000), 0);
}

// One campaign in slot 0 of squadron 5 of `nation`, dated `day` / `month` / 1917.
struct Campaign {
    test::SimulatorFolder sim;
    test::TestApp t;
    fixtures::Save save;

    // All victories share one date and code, since the tests vary only their number. The save is
    // kept as a member so that a test can alter it and write it over this first file.
    Campaign(int nation, int victories, std::vector<int> medals, int day, int month) {
        save.Day = day;
        save.Month = month;
        save.Player.Nationality = nation;
        save.Player.Squadron = 5;
        for (int v = 0; v < victories; ++v) save.Player.Victories.push_back({.Day = 1, .Month = 3, .Code = 1});
        for (int m : medals) save.Player.Medals.push_back({.Day = 1, .Month = 3, .Code = m});
        sim.write("campaign/campgn00.dat", fixtures::CampaignSave(save));
        // The squadron gets a new aircraft on 1 June 1917: the next event.
        sim.write("data/squadron.dat",
                  fixtures::SquadronFile({{.Number = 5, .Name = "Jasta 5", .Nation = nation,
                                           .Locations = {{.Code = 200, .Day = 1, .Month = 1, .Year = 1916}},
                                           .Aircraft = {{.Code = 2, .FromDay = 1, .FromMonth = 1, .FromYear = 1917},
                                                        {.Code = 3, .FromDay = 1, .FromMonth = 6, .FromYear = 1917}}}}));
        // StepTime is left at its default, under which NextEvent does not advance the date; a test
        // that wants movement sets it to 1. The step bounds are texts, not numbers.
        t.app.prefs.awardDecorations = 1;
        t.app.prefs.MinStep = "1";
        t.app.prefs.MaxStep = "10";
        t.app.CurrentSlot = 0;
        SetCampaignFileNames(t.app);
    }
    std::size_t size() const { return sim.read("campaign/campgn00.dat").size(); }
    // The day number is two bytes, low byte first: 2C 01 would read as 0x012C, or 300. The casts
    // keep a byte of 0x80 or more from being sign-extended and spoiling the sum.
    std::int32_t dayNumber() const {
        const std::string s = sim.read("campaign/campgn00.dat");
        return static_cast<unsigned char>(s[3200]) | (static_cast<unsigned char>(s[3201]) << 8);
    }
    // Takes a date of 1917 only. A refused date is recorded as a test failure and gives 0, so the
    // caller's comparison still runs.
    std::int32_t dayOf(int day, int month) {
        const auto n = DayNumber({day, month, 17});
        EXPECT_EQ(n.Refusal, "");
        return n.Value.value_or(0);
    }
};

TEST(CampaignAdvance, NextEventAwardsEveryDueMedalInOrder) {
    Campaign c(0, 20, {}, 10, 4);
    const auto before = c.size();
    NextEvent(c.t.app);
    // Four medals are due for 20 victories, each with its own message, and the fifth message tells
    // that time stood still.
    ASSERT_EQ(c.t.ui.messages.size(), 5u);
    EXPECT_NE(c.t.ui.messages[0].find("was issued the Ordre Pour Le Merite medal."), std::string::npos)
        << c.t.ui.messages[0];
    // Searching backwards from position 0 can match only at the start, so this checks the
    // message's opening words.
    EXPECT_EQ(c.t.ui.messages[0].rfind("On 10/04/1917 ", 0), 0u) << c.t.ui.messages[0];
    EXPECT_NE(c.t.ui.messages[3].find("Eisernes Kreuz II Klasse"), std::string::npos);
    EXPECT_EQ(c.t.ui.messages[4], "Time was not advanced. (See Preferences and choose 'Step Time' if you want "
                                  "Rezudede Vovevir to progress time.");
    // Four medals of 16 bytes each.
    EXPECT_EQ(c.size(), before + 64);
    std::vector<int> codes;
    for (const DatedEntry& m : c.t.app.CampaignSummary.Medals) {
        codes.push_back(m.Code);
        EXPECT_EQ(m.Day, 10);
        EXPECT_EQ(m.Month, 4);
        EXPECT_EQ(m.Year, 1917);
    }
    EXPECT_EQ(codes, (std::vector<int>{11, 12, 13, 14}));
    EXPECT_EQ(c.t.app.CampaignSummary.StatusCode, 0) << "the fields after the medals moved with them";

    // The four medals are now in the save and count as held, so a second call must neither award
    // them again nor lengthen the file.
    c.t.ui.messages.clear();
    NextEvent(c.t.app);
    EXPECT_EQ(c.t.ui.messages.size(), 1u) << "nothing more is due";
    EXPECT_EQ(c.size(), before + 64);
}

TEST(CampaignAdvance, AnAwardedMedalIsSixteenBytesInsertedAfterTheLastEntry) {
    Campaign c(1, 5, {}, 10, 4); // a French pilot with 5 victories earns the Medaille Militaire (7)
    const std::string before = c.sim.read("campaign/campgn00.dat");
    NextEvent(c.t.app);
    const std::size_t victories = 5;
    const std::size_t entryEnd = 3351 + 16 * victories; // after the victories, no medals yet
    std::string expected = before;
    // With 5 victories the count's low byte is at 3427. Only that byte changes, from 0 to 1.
    expected[3347 + 16 * victories] = 1;                                                // the medal count
    const char entry[16] = {0, 0, 0, 4, 0, 0, 0, 10, 0, 0, 0, '\x7D', '\x07', 0, 0, 7}; // 10/4/1917, code 7
    // The insertion starts at 3428, right after the count's low byte. The three leading zeros of
    // the entry become the count's upper bytes, and the old upper bytes, pushed back by 16,
    // complete the code 7 at the entry's end. In between, month, day and year are four bytes each,
    // low byte first: 7D 07 is 0x077D, or 1917.
    expected.insert(entryEnd - 3, entry, 16);
    const std::string after = c.sim.read("campaign/campgn00.dat");
    ASSERT_EQ(after.size(), expected.size());
    // The refresh writes the name fields at 16..67; everything else is the old save with the entry.
    for (std::size_t i = 68; i < after.size(); ++i)
        ASSERT_EQ(static_cast<int>(static_cast<unsigned char>(after[i])),
                  static_cast<int>(static_cast<unsigned char>(expected[i])))
            << "byte " << i;
}

TEST(CampaignAdvance, NextEventStepsTheDate) {
    Campaign c(1, 0, {}, 10, 1); // January 1917: activity 35, MaxStep 10 gives 9 days
    c.t.app.prefs.StepTime = 1;
    NextEvent(c.t.app);
    ASSERT_EQ(c.t.ui.messages.size(), 1u);
    EXPECT_EQ(c.t.ui.messages[0], "9 days later....");
    // 10 January plus 9 days.
    EXPECT_EQ(c.dayNumber(), c.dayOf(19, 1));

    Campaign limit(1, 0, {}, 27, 5); // the new aircraft arrives on 1 June: at most 4 days
    limit.t.app.prefs.StepTime = 1;
    NextEvent(limit.t.app);
    EXPECT_EQ(limit.t.ui.messages.at(0), "4 days later....");
    EXPECT_EQ(limit.dayNumber(), limit.dayOf(31, 5));
    // On 31 May the event is tomorrow, so the step is 0 and the mission message replaces the count
    // of days.
    limit.t.ui.messages.clear();
    NextEvent(limit.t.app);
    EXPECT_EQ(limit.t.ui.messages.at(0), "Destiny and Duty call - a mission must be flown today!");
    EXPECT_EQ(limit.dayNumber(), limit.dayOf(31, 5));
}

TEST(CampaignAdvance, ACampaignPastItsLastEventKeepsItsDate) {
    Campaign c(3, 0, {}, 20, 11);
    c.save.Year = 1918; // after the armistice, with nothing ahead
    // Replaces the save the constructor wrote; changing the member alone would leave 1917 on disk.
    c.sim.write("campaign/campgn00.dat", fixtures::CampaignSave(c.save));
    c.t.app.prefs.StepTime = 1;
    const std::string before = c.sim.read("campaign/campgn00.dat");
    NextEvent(c.t.app);
    ASSERT_EQ(c.t.ui.messages.size(), 1u);
    EXPECT_NE(c.t.ui.messages[0].find("the date was not changed"), std::string::npos) << c.t.ui.messages[0];
    // Only the date bytes are compared, because the refresh may rewrite the name fields near the
    // start of the file.
    EXPECT_EQ(c.sim.read("campaign/campgn00.dat").substr(3200, 2), before.substr(3200, 2));
}

TEST(CampaignAdvance, AnUnreadableSaveIsNamedTheWayEveryMessageNamesAFile) {
    Campaign c(2, 0, {}, 10, 4);
    // Forty bytes end long before the date at 3200, so there is nothing to step.
    c.sim.write("campaign/campgn00.dat", std::string(40, '\0'));
    NextEvent(c.t.app);
    ASSERT_EQ(c.t.ui.messages.size(), 1u);
    const std::string expected = "The campaign file " + files::NativePath("..\\campaign\\campgn00.dat") +
                                 " could not be read, so it was not changed.";
    EXPECT_EQ(c.t.ui.messages[0], expected);
    EXPECT_EQ(c.t.ui.messages[0].find(test::ForeignSeparator), std::string::npos) << "native separators only";
    EXPECT_EQ(c.sim.read("campaign/campgn00.dat"), std::string(40, '\0'));
}

TEST(CampaignAdvance, DeadOrCapturedPilotsStopBothButtonsAndTheSaveStaysAsItWas) {
    struct Case {
        int status;
        const char* says;
    };
    const Case cases[] = {
        {6, " died on 10/04/1917 ."},
        {8, " is a Prisoner of War."},
        {9, " was imprisoned on 10/04/1917 ."},
    };
    for (const Case& k : cases) {
        for (const bool leave : {false, true}) {
            // A fresh campaign for each round keeps messages, answers and file changes of one case
            // out of the next.
            Campaign c(2, 0, {}, 10, 4);
            c.save.Player.Status = k.status;
            c.sim.write("campaign/campgn00.dat", fixtures::CampaignSave(c.save));
            // Stepping is switched on and a yes is waiting for the leave question, so an unchanged
            // date can come only from the pilot's status.
            c.t.app.prefs.StepTime = 1;
            c.t.ui.answers = {true};
            const std::string before = c.sim.read("campaign/campgn00.dat");
            leave ? RequestLeave(c.t.app) : NextEvent(c.t.app);
            ASSERT_EQ(c.t.ui.messages.size(), 1u) << k.status << (leave ? " leave" : " next");
            EXPECT_NE(c.t.ui.messages[0].find(k.says), std::string::npos) << c.t.ui.messages[0];
            EXPECT_TRUE(c.t.ui.questions.empty()) << k.status;
            // Neither a new date nor a medal (the refresh may write the squadron's name at 16).
            const std::string after = c.sim.read("campaign/campgn00.dat");
            // A medal would add 16 bytes, and a new date would show at 3200, inside the range
            // compared next.
            EXPECT_EQ(after.size(), before.size()) << k.status << (leave ? " leave" : " next");
            EXPECT_TRUE(after.substr(68) == before.substr(68)) << k.status << (leave ? " leave" : " next");
        }
    }
}

TEST(CampaignAdvance, RequestLeaveUntilTheDayBeforeTheNextEvent) {
    Campaign c(0, 0, {}, 10, 5);
    // The answer must be queued before the call, since the question is asked and answered inside
    // it.
    c.t.ui.answers = {true};
    RequestLeave(c.t.app);
    ASSERT_EQ(c.t.ui.questions.size(), 1u);
    EXPECT_EQ(c.t.ui.questions[0], "Leave is available until 0/6/17 do you wish to take it?");
    // The event is on 1 June, so leave taken on 10 May ends on 31 May.
    EXPECT_EQ(c.dayNumber(), c.dayOf(31, 5));

    // From 30 May only one day is left before the eve of the event, which is too little for leave:
    // no question is asked and the date stays.
    Campaign soon(0, 0, {}, 30, 5);
    RequestLeave(soon.t.app);
    EXPECT_TRUE(soon.t.ui.questions.empty());
    EXPECT_EQ(soon.t.ui.messages.at(0), "There is no leave available at this time - you are required at the Front!");
    EXPECT_EQ(soon.dayNumber(), soon.dayOf(30, 5));
}

TEST(CampaignAdvance, AnUnreadableSaveIsNotWritten) {
    Campaign c(0, 20, {}, 10, 4);
    // 3300 bytes are enough to hold the date at 3200 but end before the medal count, which starts
    // at 3347 at the earliest. A readable date alone must not lead either button to write.
    c.sim.write("campaign/campgn00.dat", std::string(3300, '\x07'));
    c.t.app.prefs.StepTime = 1;
    NextEvent(c.t.app);
    EXPECT_EQ(c.sim.read("campaign/campgn00.dat"), std::string(3300, '\x07'));
    RequestLeave(c.t.app);
    EXPECT_EQ(c.sim.read("campaign/campgn00.dat"), std::string(3300, '\x07'));
}

} // namespace
