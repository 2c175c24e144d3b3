/*
 * Checks the edits a player can make to an open campaign: date, enlistment, hour, status,
 * squadron, restoring the backup and deleting the mission. OpenCampaign holds the save and
 * squadron records in memory, and open() writes them and loads the summary, so a test shapes the
 * records first and calls open() afterwards. Most tests then compare the save before and after an
 * edit, using bytesAt for the new value and onlyChanged to show that nothing else moved. Tests of
 * texts, codes and chooser rules at either end of this range need no files.
 */
#include <gtest/gtest.h>

#include "campaigns/CampaignEdits.h"
#include "model/FileChoice.h"
#include "fixtures/Fixtures.h"
#include "model/CampaignSummary.h"
#include "model/Dates.h"
#include "model/Slots.h"
#include "model/TestSupport.h"

using namespace vv;
using namespace vv::campaigns;

namespace {

// Both names belong to slot 0, the slot that open() selects, as do the backup00 files in the
// restore tests.
const char* const savePath = "campaign/campgn00.dat";
const char* const missionPath = "campaign/campgn00.mis";

// The low byte comes first in the file, so the loop starts at the highest: 80 1C gives 0x1C, then
// 0x1C80, or 7296. The at() call throws past the end, so a file that is too short fails the test.
std::uint32_t bytesAt(const std::string& file, std::size_t offset, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(file.at(offset + i));
    return value;
}

// Whether two saves differ only at the given offsets, besides the squadron name and the save's own
// file name that every refresh writes (16..67).
bool onlyChanged(const std::string& before, const std::string& after,
                 std::initializer_list<std::size_t> offsets) {
    // An edit that inserts or removes bytes fails here, before any offset is compared.
    if (before.size() != after.size()) return false;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (i >= 16 && i < 68) continue;
        // A listed offset may differ but need not, so callers check the new value separately.
        if (before[i] != after[i] && std::find(offsets.begin(), offsets.end(), i) == offsets.end())
            return false;
    }
    return true;
}

// Slot 0 open in campaign mode: a German fighter pilot of Jasta 5 on 10 April 1917 in Flanders,
// whose squadron first appears at the front on 1 March 1916.
struct OpenCampaign {
    test::SimulatorFolder sim;
    test::TestApp t;
    fixtures::Save save;
    std::vector<fixtures::SquadronRecord> squadrons{
        {.Number = 5, .Name = "Jasta 5", .Locations = {{.Code = 200, .Day = 1, .Month = 3, .Year = 1916}}}};

    // Two victories and one medal make three 16-byte entries, which fixes where the status byte
    // lies in the tests below.
    OpenCampaign() {
        save.Day = 10;
        save.Month = 4;
        save.Player.Squadron = 5;
        save.Player.Victories = {{.Day = 3, .Month = 4, .Code = 29}, {.Day = 5, .Month = 4, .Code = 30}};
        save.Player.Medals = {{.Day = 6, .Month = 4, .Code = 14}};
    }
    // Writes the files and opens the campaign as the Campaigns screen does.
    void open() {
        // Both files must exist before the refresh reads them, and the slot is chosen before the
        // file names are set. Messages from opening are dropped, so a test counts only those of
        // its own edits.
        sim.write(savePath, fixtures::CampaignSave(save));
        sim.write("data/squadron.dat", fixtures::SquadronFile(squadrons));
        t.app.CurrentSlot = 0;
        t.app.DetailSwitch = 1;
        SetCampaignFileNames(t.app);
        RefreshCampaignSummary(t.app);
        t.ui.messages.clear();
    }
    std::string file() const { return sim.read(savePath); }
};

TEST(CampaignEdits, DateBoxesAreNumbersOfTheCalendar) {
    struct Case {
        const char *day, *month, *year;
        const char* refusal; // empty: accepted
    };
    // The highest day follows the month: 30 in April and 28 in February, even in 1916. A full year
    // is shortened before the range check, so 1914 becomes 14 and fails 15 to 19, while 1920 and
    // 2017 are refused for their form. Spaces around a number are ignored, but a box holding
    // nothing else counts as empty.
    const Case cases[] = {
        {"5", "3", "17", ""},
        {" 05 ", "03", "17", ""},
        {"28", "2", "16", ""},
        {"", "3", "17", "Please enter the day."},
        {"5", " ", "17", "Please enter the month."},
        {"5", "3", "", "Please enter the year."},
        {"x", "3", "17", "The day must be a number."},
        {"5", "-3", "17", "The month must be a number."},
        {"5", "3", "1.7", "The year must be a number."},
        {"5", "13", "17", "The month must be a number from 1 to 12."},
        {"0", "3", "17", "The day must be a number from 1 to 31 in that month."},
        {"31", "4", "17", "The day must be a number from 1 to 30 in that month."},
        {"29", "2", "16", "The day must be a number from 1 to 28 in that month."}, // no leap years
        {"5", "3", "14", "The year must be given as its last two digits, from 15 to 19 (for 1915 to 1919)."},
        // A year in full: those of the war stand for their short form, no other is cut to fit.
        {"5", "3", "1917", ""},
        {"5", "3", "1914",
         "The year must be given as its last two digits, from 15 to 19 (for 1915 to 1919)."},
        {"5", "3", "2017", "The year must be given as its last two digits, or in full from 1914 to 1919."},
        {"5", "3", "1920", "The year must be given as its last two digits, or in full from 1914 to 1919."},
        {"5", "3", "191", "The year must be given as its last two digits, or in full from 1914 to 1919."},
        {"5", "3", "99999999999",
         "The year must be given as its last two digits, or in full from 1914 to 1919."},
    };
    for (const Case& c : cases) {
        const DateBoxes boxes = ReadDateBoxes(c.day, c.month, c.year, 15, 19);
        EXPECT_EQ(boxes.refusal, c.refusal) << c.day << "/" << c.month << "/" << c.year;
        // A date is present exactly when there is no refusal, so callers may test either one.
        EXPECT_EQ(boxes.date.has_value(), std::string(c.refusal).empty()) << c.day << "/" << c.month;
    }
    // Both spellings must give the same short year, because the day numbers are worked out from
    // ShortYear.
    for (const char* year : {"17", "1917"}) {
        const auto date = ReadDateBoxes(" 05 ", "03", year, 15, 19).date;
        ASSERT_TRUE(date) << year;
        EXPECT_EQ(date->Day, 5);
        EXPECT_EQ(date->Month, 3);
        EXPECT_EQ(date->ShortYear, 17) << year;
    }
}

// The number packs year, month and day in two digits each: 170305 splits into 17, 03 and 05, and
// leading zeros are kept. Zero stands for no transfer yet and leaves the three boxes empty.
TEST(CampaignEdits, MainMenuBoxesComeFromTheLastTransfer) {
    const DateTexts t = GameDateBoxes(170305);
    EXPECT_EQ(t.Day, "05");
    EXPECT_EQ(t.Month, "03");
    EXPECT_EQ(t.Year, "17");
    const DateTexts none = GameDateBoxes(0);
    EXPECT_EQ(none.Day + none.Month + none.Year, "");
}

TEST(CampaignEdits, GameDateFromTheMainMenuRunsTheTransfer) {
    test::SimulatorFolder sim;
    test::TestApp t;
    // Folders under date are named in the same packed form. For 170305 the folder 170301 is due
    // and 170310 is not, so only sky.pcx may arrive.
    sim.write("vovevir/date/170301/sky.pcx", "march sky");
    sim.write("vovevir/date/170310/late.pcx", "too late");
    // Writing this file creates the folder that the transfer copies into.
    sim.write("data/simpatch/.keep", "");
    t.app.prefs.dateChecks = 1;
    // With no campaign open, the accepted date becomes the game's date and starts the transfer
    // instead of going into a save.
    t.app.CurrentSlot = NoCampaign;

    EXPECT_TRUE(AcceptChangeDate(t.app, "5", "3", "17"));
    EXPECT_EQ(t.app.CampaignDate, 170305);
    // The date in memory and the one in lastdate.txt must agree.
    EXPECT_EQ(t.app.LastTransferDate, 170305);
    EXPECT_EQ(sim.read("data/simpatch/sky.pcx"), "march sky");
    EXPECT_FALSE(sim.exists("data/simpatch/late.pcx"));
    EXPECT_EQ(sim.read("vovevir/lastdate.txt"), "170305\r\n");
    EXPECT_TRUE(t.ui.messages.empty());

    // A refused date changes nothing.
    EXPECT_FALSE(AcceptChangeDate(t.app, "31", "4", "17"));
    EXPECT_EQ(t.ui.messages,
              (std::vector<std::string>{"The day must be a number from 1 to 30 in that month."}));
    EXPECT_EQ(t.app.CampaignDate, 170305);
}

TEST(CampaignEdits, CampaignDateIsWrittenOnlyFromTheSquadronsFirstDateOn) {
    OpenCampaign c;
    c.open();
    const std::string before = c.file();

    // 28 February 1916 is the day before 1 March in a calendar without leap days, so this is the
    // latest date that must be refused.
    EXPECT_FALSE(AcceptChangeDate(c.t.app, "28", "2", "16"));
    EXPECT_EQ(
        c.t.ui.messages,
        (std::vector<std::string>{"Date is before Jasta 5 first appears at the front  - which is 1/3/1916"}));
    EXPECT_FALSE(AcceptChangeDate(c.t.app, "1", "13", "16"));
    // Neither the date that is too early nor the impossible month may touch the save.
    EXPECT_EQ(c.file(), before);

    c.t.ui.messages.clear();
    // The squadron's first day itself is allowed.
    EXPECT_TRUE(AcceptChangeDate(c.t.app, "1", "3", "16"));
    const std::string after = c.file();
    // Day numbers count from the end of the previous year, so the first of a month adds 1 to
    // YearStart and MonthStart.
    EXPECT_EQ(bytesAt(after, 3200, 2), static_cast<std::uint32_t>(YearStart(1916) + MonthStart(3) + 1));
    EXPECT_TRUE(onlyChanged(before, after, {3200, 3201}));
    // The summary and its caption are refreshed after the write, so the screen shows the new date
    // without reopening the campaign.
    EXPECT_EQ(c.t.app.CampaignSummary.DateText, "01/03/1916 ");
    EXPECT_NE(c.t.app.SummaryCaption.find("01/03/1916"), std::string::npos) << c.t.app.SummaryCaption;
    EXPECT_TRUE(c.t.ui.messages.empty());
}

TEST(CampaignEdits, ASaveThatIsNoCampaignIsNotWritten) {
    OpenCampaign c;
    c.open();
    // The summary in memory still describes a good campaign, so each edit has to check the file
    // again before writing. At 3300 bytes the date and hour fields exist, but the record after
    // them is cut off.
    c.sim.write(savePath, std::string(3300, 'x')); // cut short after the campaign was opened
    EXPECT_FALSE(AcceptChangeDate(c.t.app, "1", "5", "17"));
    EXPECT_FALSE(AcceptChangeHour(c.t.app, 12));
    // One message for each refused edit.
    ASSERT_EQ(c.t.ui.messages.size(), 2u);
    EXPECT_NE(c.t.ui.messages[0].find("could not be changed"), std::string::npos);
    EXPECT_EQ(c.file(), std::string(3300, 'x'));
}

TEST(CampaignEdits, EnlistmentDayNumbersFrom1914) {
    // This is day zero of 1914, taken back from 1915 by 365 days; 1 January 1914 is one more, or
    // YearStart(1915) - 364.
    const std::int32_t start1914 = YearStart(1915) - 365;
    struct Case {
        std::int32_t dayNumber;
        int day, month, year;
    };
    // The rows sit on the edges of years. YearStart(1915) itself is still 31 December 1914 and the
    // next number is 1 January. For 8 August, 212 days lie before the month, and 8 is added.
    const Case cases[] = {
        {YearStart(1915) - 364, 1, 1, 1914},
        {start1914 + 212 + 8, 8, 8, 1914},
        {YearStart(1915), 31, 12, 1914},
        {YearStart(1915) + 1, 1, 1, 1915},
        {YearStart(1918) + 304 + 11, 11, 11, 1918},
        {YearStart(1918) + 365, 31, 12, 1918},
    };
    for (const Case& c : cases) {
        const auto date = EnlistmentDayNumberToDate(c.dayNumber);
        ASSERT_TRUE(date) << c.dayNumber;
        EXPECT_EQ(date->Day, c.day) << c.dayNumber;
        EXPECT_EQ(date->Month, c.month) << c.dayNumber;
        EXPECT_EQ(date->Year, c.year) << c.dayNumber;
        // Converting back must give the same number, so reading and writing an enlistment date
        // cannot drift apart.
        EXPECT_EQ(EnlistmentDayNumber({c.day, c.month, c.year - 1900}), c.dayNumber);
    }
    // The numbers just below 1 January 1914 and just above 31 December 1918 have no date, and
    // neither does the year 19 in the other direction.
    EXPECT_FALSE(EnlistmentDayNumberToDate(start1914));
    EXPECT_FALSE(EnlistmentDayNumberToDate(YearStart(1918) + 366));
    EXPECT_FALSE(EnlistmentDayNumber({1, 1, 19}));
}

TEST(CampaignEdits, EnlistmentIsReadIntoTheSharedDate) {
    OpenCampaign c;
    c.open();
    auto bytes = fixtures::CampaignSave(c.save);
    const std::int32_t firstOf1914 = YearStart(1915) - 364;
    // The low byte goes to 3291 and the high byte to 3292, the order in which the edit writes
    // them.
    bytes[3291] = static_cast<std::uint8_t>(firstOf1914 % 256);
    bytes[3292] = static_cast<std::uint8_t>(firstOf1914 / 256);
    c.sim.write(savePath, bytes);
    const auto shown = ReadEnlistmentDate(c.t.app);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Day, 1);
    EXPECT_EQ(shown->Month, 1);
    EXPECT_EQ(shown->ShortYear, 14);

    // A day number outside 1914..1918 offers the campaign's own date.
    bytes[3291] = bytes[3292] = 0;
    c.sim.write(savePath, bytes);
    const auto kept = ReadEnlistmentDate(c.t.app);
    ASSERT_TRUE(kept);
    const CampaignValues& now = c.t.app.CampaignSummary;
    // Makes sure the campaign has a real date; otherwise the comparisons below could pass on two
    // sets of zeros.
    ASSERT_NE(now.Year, 0);
    EXPECT_EQ(kept->Day, now.Day);
    EXPECT_EQ(kept->Month, now.Month);
    EXPECT_EQ(kept->ShortYear, now.ShortYear);
}

TEST(CampaignEdits, EnlistmentBetweenTheStartOfTheWarAndTheArmistice) {
    OpenCampaign c;
    c.open();
    struct Case {
        const char *day, *month, *year;
        const char* message; // empty: written
    };
    // Both ends are inclusive: 8 August 1914 and 11 November 1918 are written, while the day
    // before the first and the day after the second are refused. An impossible date such as 31
    // September gets the message of the date boxes instead.
    const Case cases[] = {
        {"7", "8", "14", "Enlistment Date is before the Great War"},
        {"12", "11", "18", "Enlisment date is after the Armistice!"},
        {"1", "1", "19", "Enlisment date is after the Armistice!"},
        {"31", "9", "16", "The day must be a number from 1 to 30 in that month."},
        {"8", "8", "14", ""},
        {"11", "11", "18", ""},
    };
    for (const Case& k : cases) {
        c.t.ui.messages.clear();
        // The save carries over from row to row, so it is read again each time; after an accepted
        // row the starting bytes are different.
        const std::string before = c.file();
        const bool written = AcceptEnlistmentDate(c.t.app, k.day, k.month, k.year);
        const std::string after = c.file();
        EXPECT_EQ(written, std::string(k.message).empty()) << k.day << "/" << k.month << "/" << k.year;
        if (written) {
            // The wide range 0 to 99 lets the boxes accept every year in the table, so the
            // expected number comes from the same text the edit received.
            const auto n = EnlistmentDayNumber(ReadDateBoxes(k.day, k.month, k.year, 0, 99).date.value());
            EXPECT_EQ(bytesAt(after, 3291, 2), static_cast<std::uint32_t>(n.value()));
            EXPECT_TRUE(onlyChanged(before, after, {3291, 3292}));
            EXPECT_TRUE(c.t.ui.messages.empty());
        } else {
            EXPECT_EQ(after, before);
            EXPECT_EQ(c.t.ui.messages, (std::vector<std::string>{k.message}));
        }
    }
    // The last accepted row is what stays in the save.
    EXPECT_EQ(bytesAt(c.file(), 3291, 2), static_cast<std::uint32_t>(YearStart(1918) + 304 + 11));
}

TEST(CampaignEdits, HourIsWrittenAndTheMissionGoes) {
    OpenCampaign c;
    c.open();
    c.sim.write(missionPath, "mission for 10:00");
    const std::string before = c.file();

    // No hour chosen means a message and no change, and the mission survives too.
    EXPECT_FALSE(AcceptChangeHour(c.t.app, std::nullopt));
    EXPECT_EQ(c.t.ui.messages,
              (std::vector<std::string>{"Please select an hour from the list or select cancel."}));
    EXPECT_EQ(c.file(), before);
    EXPECT_TRUE(c.sim.exists(missionPath));

    c.t.ui.messages.clear();
    EXPECT_TRUE(AcceptChangeHour(c.t.app, 13));
    const std::string after = c.file();
    // Read low byte first, the four bytes are 0x02CA1C80, or 46,800,000: 13 hours in milliseconds.
    EXPECT_EQ(after.substr(3204, 4), std::string("\x80\x1C\xCA\x02", 4));
    EXPECT_TRUE(onlyChanged(before, after, {3204, 3205, 3206, 3207}));
    // The mission was made for the old hour, so it goes together with the change.
    EXPECT_FALSE(c.sim.exists(missionPath));
    EXPECT_EQ(c.t.app.CampaignSummary.Hour, 13);
    EXPECT_EQ(c.t.app.CampaignSummary.Minute, 0);
    EXPECT_TRUE(c.t.ui.messages.empty());
}

// The mapping does not run both ways. Codes 5 and 7 both show as Maimed, but choosing Maimed
// writes 7; codes 0 and 4 both show as Active, which writes 0. Code 11 selects no option.
TEST(CampaignEdits, StatusOptionsAndTheirBytes) {
    const std::pair<int, std::optional<StatusOption>> shown[] = {
        {0, StatusOption::Active},     {4, StatusOption::Active},    {5, StatusOption::Maimed},
        {6, StatusOption::KIA},        {7, StatusOption::Maimed},    {8, StatusOption::POW},
        {9, StatusOption::Imprisoned}, {10, StatusOption::Executed}, {11, std::nullopt},
    };
    for (const auto& [code, option] : shown) EXPECT_EQ(StatusOptionOf(code), option) << code;
    const std::pair<StatusOption, int> written[] = {
        {StatusOption::Active, 0}, {StatusOption::KIA, 6},        {StatusOption::POW, 8},
        {StatusOption::Maimed, 7}, {StatusOption::Imprisoned, 9}, {StatusOption::Executed, 10},
    };
    for (const auto& [option, byte] : written) EXPECT_EQ(StatusByte(option), byte);
}

TEST(CampaignEdits, StatusIsTheByteAfterTheMedals) {
    OpenCampaign c;
    c.save.Player.Status = 6;
    c.open();
    // The offset moves by 16 for each victory and medal: 3379 + 16 * 3 = 3427 for this pilot. An
    // edit that used a fixed place would hit another field as soon as the counts differ.
    const std::size_t statusAt = 3379 + 16 * (2 + 1);
    const std::string before = c.file();
    ASSERT_EQ(before.at(statusAt), 6);

    AcceptPilotStatus(c.t.app, StatusOption::Active);
    EXPECT_EQ(c.file().at(statusAt), 0);
    EXPECT_TRUE(onlyChanged(before, c.file(), {statusAt}));
    EXPECT_EQ(c.t.app.CampaignSummary.StatusText, "");
    AcceptPilotStatus(c.t.app, StatusOption::POW);
    EXPECT_EQ(c.t.app.CampaignSummary.StatusText, "POW");
    // No option chosen leaves the last status, 8 for POW, in place and says nothing.
    AcceptPilotStatus(c.t.app, std::nullopt);
    EXPECT_EQ(c.file().at(statusAt), 8);
    EXPECT_TRUE(c.t.ui.messages.empty());

    // A record whose counts run past the end of the file does not say where its status byte is.
    c.save.Player.VictoryCountField = 400;
    // The false count of 400 claims 6400 bytes of victories. The roster is emptied so that its
    // bytes do not fill that space, and the claim runs past the end of the file.
    c.save.Roster.clear();
    c.sim.write(savePath, fixtures::CampaignSave(c.save));
    const std::string cut = c.file();
    AcceptPilotStatus(c.t.app, StatusOption::KIA);
    // The first 68 bytes are left out because a refresh may write names there; nothing after them
    // may change.
    EXPECT_EQ(c.file().substr(68), cut.substr(68));
    EXPECT_EQ(c.t.ui.messages.size(), 1u);
}

// A squadron is offered when its type and nation match the pilot's and the last location it
// reached by today lies in the same region. Later moves do not count yet, which is why Jasta 9 is
// offered and Jasta 8 is not.
TEST(CampaignEdits, SquadronsOfTheSameKindInTheRegionToday) {
    OpenCampaign c;
    // Campaign date 10 April 1917, region Flanders (location 200).
    c.squadrons = {
        {.Number = 5, .Name = "Jasta 5", .Locations = {{.Code = 200, .Day = 1, .Month = 3, .Year = 1916}}},
        {.Number = 2, .Name = "Jasta 2", .Locations = {{.Code = 300, .Year = 1916}}},
        {.Number = 3, .Name = "Bogohl 3", .Type = 0, .Locations = {{.Code = 200, .Year = 1916}}},
        {.Number = 20, .Name = "Escadrille 3", .Nation = 1, .Locations = {{.Code = 200, .Year = 1916}}},
        // Left Flanders for the Marne before today; reaches Flanders only after today.
        {.Number = 7,
         .Name = "Jasta 7",
         .Locations = {{.Code = 200, .Year = 1916}, {.Code = 10, .Month = 2, .Year = 1917}}},
        {.Number = 8,
         .Name = "Jasta 8",
         .Locations = {{.Code = 10, .Year = 1916}, {.Code = 200, .Month = 5, .Year = 1917}}},
        // In Flanders until a move after today.
        {.Number = 9,
         .Name = "Jasta 9",
         .Locations = {{.Code = 200, .Year = 1916}, {.Code = 10, .Month = 6, .Year = 1917}}},
    };
    c.open();
    const auto choices = AvailableSquadrons(c.t.app);
    std::vector<std::string> texts;
    for (const auto& choice : choices) texts.push_back(std::to_string(choice.Number) + " " + choice.Text);
    // The list is in order of number, not of the file, and includes the pilot's own squadron.
    // Jasta 2 has location 300 rather than 200 but is still in Flanders: the region is compared,
    // not the location code.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"2 Jasta 2 Flanders", "5 Jasta 5 Flanders", "9 Jasta 9 Flanders"}));

    const std::string before = c.file();
    AcceptChangeSquadron(c.t.app, std::nullopt);
    EXPECT_EQ(c.file(), before);
    // The squadron number is stored in two places, 112 and 3334, and both must change together or
    // the save would name two squadrons.
    AcceptChangeSquadron(c.t.app, 9);
    const std::string after = c.file();
    EXPECT_EQ(after.at(112), 9);
    EXPECT_EQ(after.at(3334), 9);
    EXPECT_TRUE(onlyChanged(before, after, {112, 3334}));
    EXPECT_EQ(c.t.app.CampaignSummary.SquadronText, "Jasta 9");
}

TEST(CampaignEdits, RestoreLastPilotPutsTheBackupBack) {
    OpenCampaign c;
    c.open();
    const std::string campaign = c.file();

    // Without a backup there is nothing to confirm, so a message comes and no question.
    RestoreLastPilot(c.t.app);
    EXPECT_EQ(c.t.ui.messages, (std::vector<std::string>{"No backup file available for this campaign."}));
    EXPECT_FALSE(c.sim.exists("campaign/backup00.dat")) << "the probe leaves no file behind";
    EXPECT_TRUE(c.t.ui.questions.empty());

    // Day 2 instead of 10 marks the backup, so the summary's day later tells which save is in
    // place.
    fixtures::Save earlier = c.save;
    earlier.Day = 2;
    c.sim.write("campaign/backup00.dat", fixtures::CampaignSave(earlier));
    c.sim.write("campaign/backup00.mis", "earlier mission");
    c.sim.write(missionPath, "later mission");
    c.t.ui.messages.clear();
    // Answering No must leave both the save and its mission as they were.
    c.t.ui.answers = {false};
    RestoreLastPilot(c.t.app);
    EXPECT_EQ(c.t.ui.questions,
              (std::vector<std::string>{"Restore the campaign saved before the last completed mission?"}));
    // Enter keeps the campaign as it is; the box names the save it would replace.
    EXPECT_FALSE(c.t.ui.asked[0].yesByDefault);
    EXPECT_NE(c.t.ui.asked[0].detail.find("campgn00.dat"), std::string::npos) << c.t.ui.asked[0].detail;
    EXPECT_EQ(c.file(), campaign);
    EXPECT_EQ(c.sim.read(missionPath), "later mission");

    // After Yes the save and the mission are replaced together, and the summary is read again from
    // the restored file.
    c.t.ui.answers = {true};
    RestoreLastPilot(c.t.app);
    EXPECT_EQ(c.t.app.CampaignSummary.Day, 2);
    EXPECT_EQ(c.sim.read(missionPath), "earlier mission");
    EXPECT_TRUE(c.t.ui.messages.empty());

    // A backup that is no campaign save does not replace the campaign.
    c.sim.write("campaign/backup00.dat", std::string(100, '\0'));
    const std::string restored = c.file();
    c.t.ui.answers = {true};
    RestoreLastPilot(c.t.app);
    EXPECT_EQ(c.file(), restored);
    ASSERT_EQ(c.t.ui.messages.size(), 1u);
    EXPECT_NE(c.t.ui.messages[0].find("is not a campaign save"), std::string::npos);
}

TEST(CampaignEdits, RestoreLastPilotSaysFirstThatTheMissionGoesWhenTheBackupHasNone) {
    OpenCampaign c;
    c.open();
    fixtures::Save earlier = c.save;
    earlier.Day = 2;
    // Only the save is backed up here, without a mission beside it. Restoring then means losing
    // the current mission, and the question has to say so before the player answers.
    c.sim.write("campaign/backup00.dat", fixtures::CampaignSave(earlier));
    c.sim.write(missionPath, "later mission");
    c.t.ui.answers = {false};
    RestoreLastPilot(c.t.app);
    ASSERT_EQ(c.t.ui.questions.size(), 1u);
    EXPECT_NE(c.t.ui.questions[0].find("There is no backup of its mission, so the current mission file"),
              std::string::npos)
        << c.t.ui.questions[0];
    EXPECT_EQ(c.sim.read(missionPath), "later mission") << "No keeps it";

    c.t.ui.answers = {true};
    RestoreLastPilot(c.t.app);
    // The later mission does not belong to the restored day, so it is removed instead of being
    // left beside the older save.
    EXPECT_FALSE(c.sim.exists(missionPath));
    EXPECT_EQ(c.t.app.CampaignSummary.Day, 2);
}

TEST(CampaignEdits, DeleteMissionAsksFirst) {
    OpenCampaign c;
    c.open();
    // With no mission file there is only the message; a question here would fail the count of two
    // below.
    DeleteMission(c.t.app);
    EXPECT_EQ(c.t.ui.messages, (std::vector<std::string>{"No mission to delete."}));
    EXPECT_FALSE(c.sim.exists(missionPath));

    c.sim.write(missionPath, "mission");
    // Answers are used in order: the first call gets No and keeps the file, the second gets Yes
    // and removes it.
    c.t.ui.answers = {false, true};
    DeleteMission(c.t.app);
    EXPECT_EQ(c.sim.read(missionPath), "mission");
    DeleteMission(c.t.app);
    EXPECT_FALSE(c.sim.exists(missionPath));
    EXPECT_EQ(c.t.ui.questions, (std::vector<std::string>(2, "Delete currently assigned mission?")));
    for (const auto& asked : c.t.ui.asked) {
        EXPECT_FALSE(asked.yesByDefault) << "Enter keeps the mission";
        EXPECT_NE(asked.detail.find("campgn00.mis"), std::string::npos) << asked.detail;
    }
}

TEST(CampaignEdits, ChooserRules) {
    struct Case {
        const char *pattern, *name, *refusal;
    };
    // The extension is compared without regard to letter case, and its dot is required: the bare
    // name bmp is refused. The pattern *.* and an empty pattern accept any name.
    const Case cases[] = {
        {"*.bmp", "x.dat", "File must have a .bmp extension."},
        {"*.bmp", "map.bmp", ""},
        {"*.bmp", "MAP.BMP", ""},
        {"*.dat", "bmp", "File must have a .dat extension."},
        {"*.*", "anything", ""},
        {"", "anything", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(files::ExtensionRefusal(c.pattern, c.name), c.refusal) << c.pattern << " " << c.name;

    // The caption decides whether a chooser asks before overwriting, and letter case matters:
    // "Save As..." asks, "save as..." does not. Changing the caption of a save dialog can
    // therefore switch the question off.
    for (const char* caption : {"Save Debrief Data", "Save Map Image", "Save As...", "Save Track"})
        EXPECT_TRUE(files::AsksOverwrite(caption));
    for (const char* caption : {"Load Debrief Data", "", "save as...", "Overlay Data"})
        EXPECT_FALSE(files::AsksOverwrite(caption));

    // Neither the path nor the file system type is enough alone. ext4 is shown at / and /home but
    // not at /etc/hosts, and vfat is shown for the stick under /media but not at /boot/efi.
    const std::tuple<const char*, const char*, bool> volumes[] = {
        {"/", "overlay", true},
        {"/", "ext4", true},
        {"C:/", "NTFS", true},
        {"/media/anna/STICK", "vfat", true},
        {"/mnt/share", "cifs", true},
        {"/home", "ext4", true},
        {"/proc", "proc", false},
        {"/sys/fs/cgroup", "cgroup2", false},
        {"/run/user/1000", "tmpfs", false},
        {"/etc/hosts", "ext4", false},
        {"/boot/efi", "vfat", false},
        {"/snap/core/1", "squashfs", false},
    };
    for (const auto& [root, type, shown] : volumes) EXPECT_EQ(files::IsUserVolume(root, type), shown) << root;
}

// These texts are separate from StatusOptionOf: code 10 reads OK here but is Executed there, so
// one cannot stand in for the other. Rank lists differ in length by nation, five entries for 1 and
// four for 3, so a position in one list means nothing in another. Nation 4 gives an empty list and
// an empty name.
TEST(CampaignEdits, EditPilotTexts) {
    EXPECT_EQ(EditPilotStatusText(10), "OK");
    EXPECT_EQ(EditPilotStatusText(0), "OK");
    EXPECT_EQ(EditPilotStatusText(8), "POW");
    EXPECT_EQ(EditPilotStatusText(5), "Maimed");
    EXPECT_EQ(RankList(1), (std::vector<std::string>{"Cpl.", "Sgt.", "SLt.", "Lt.", "Cap."}));
    EXPECT_EQ(RankList(3), (std::vector<std::string>{"2Lt.", "Lt.", "Capt.", "Maj."}));
    EXPECT_TRUE(RankList(4).empty());
    EXPECT_EQ(CountryText(3), "United States");
    EXPECT_EQ(CountryText(4), "");
}

} // namespace
