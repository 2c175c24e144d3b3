/*
 * Checks the transfer of dated files from the date, season and hour folders under vovevir into the
 * simulator's patch folders. A test lays out source folders, sets the campaign's date and hour,
 * runs one pass or the whole transfer, then looks at the files, the window titles and the recorded
 * date. LastTransferDate is the state that ties calls together: it gives the lower bound for the
 * next selection, so tests set it before the pass and check what the pass leaves in it. Delete
 * lists, links and failed copies are covered too, since they decide what may be removed, written
 * or recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "fixtures/Fixtures.h"
#include "model/AppState.h"
#include "model/CampaignSummary.h"
#include "model/DatedTransfer.h"
#include "model/Notices.h"
#include "model/Slots.h"
#include "model/TestSupport.h"

using namespace vv;
using transfer::Rule;
using transfer::SelectFolders;

namespace {

using Names = std::vector<std::string>;

TEST(DatedTransfer, FolderSelection) {
    // Out of order on purpose, as the result has to come back sorted. "notes" and "17x601" are not
    // six digits and must be passed over.
    const Names dates = {"170602", "170401", "170501", "170415", "170601", "notes", "17x601"};
    // A six-digit season name is month, day and hour: 110118 is 1 November at 18 hours and is
    // selected by its first four digits.
    const Names seasons = {"1101", "0301", "0601", "110118"};
    const Names hours = {"18", "06", "12"};
    struct Case {
        Names names;
        Rule rule;
        std::int32_t last, now;
        int hour;
        Names expected;
    };
    // Both bounds are inclusive: from 170415 to 170601 takes the folders of both end dates. The
    // season rule compares month and day alone, so 170415 to 170715 becomes 0415 to 0715 and takes
    // 0601, while 1215 to 0110 is an empty range. The hour rule ignores the dates and takes each
    // folder up to the hour, so 14 gives 06 and 12.
    const std::vector<Case> cases = {
        {dates, Rule::Date, 170415, 170601, 0, {"170415", "170501", "170601"}},
        {dates, Rule::Date, 0, 170410, 0, {"170401"}},
        {seasons, Rule::Season, 170415, 170715, 0, {"0601"}},
        {seasons, Rule::Season, 171215, 180110, 0, {}}, // across New Year nothing is selected
        {seasons, Rule::Season, 0, 171120, 0, {"0301", "0601", "1101", "110118"}},
        {hours, Rule::Hour, 170415, 170415, 14, {"06", "12"}},
        {hours, Rule::Hour, 0, 0, 23, {"06", "12", "18"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectFolders(c.names, c.rule, c.last, c.now, c.hour), c.expected)
            << c.last << " " << c.now;
}

// The check works on the text of the name. Either kind of slash, a colon, ".." or an empty line
// drops the entry, and the names that remain keep their order.
TEST(DatedTransfer, DeleteListNamesArePlainNamesOfThePatchFolder) {
    // A name with a folder in it could lead through a linked subfolder to files elsewhere.
    EXPECT_EQ(transfer::DeleteListNames({"b.bmp", "", "..\\sk.exe", "\\windows\\x", "/etc/passwd", "c:x.dat",
                                         "sub\\d.bmp", "linkdir/victim.txt", "sub\\..\\..\\e", "..", "f.wav"}),
              (Names{"b.bmp", "f.wav"}));
}

// A simulator folder with both patch folders present and the date checks switched on.
// LastTransferDate is left alone, so a test that needs a lower bound sets it itself.
struct TransferFixture {
    test::SimulatorFolder sim;
    test::TestApp t;
    TransferFixture() {
        // The placeholder makes the folder exist before the first transfer.
        sim.write("data/simpatch/keep.txt", "");
        sim.write("data/3dpatch/keep.txt", "");
        t.app.prefs.dateChecks = 1;
    }
    // Splits yymmdd into the summary's fields, so 170501 becomes year 17, month 5, day 1.
    // CampaignDate is set along with them, because the two have to agree as they would after a
    // real read.
    void setDate(std::int32_t yymmdd, int hour = 0) {
        t.app.CampaignSummary.ShortYear = yymmdd / 10000;
        t.app.CampaignSummary.Month = yymmdd / 100 % 100;
        t.app.CampaignSummary.Day = yymmdd % 100;
        t.app.CampaignSummary.Hour = hour;
        t.app.CampaignDate = yymmdd;
    }
    // The folders copied from, in order, as the window titles told.
    Names copiedFrom() const {
        Names out;
        for (const std::string& title : t.ui.titles) {
            // rfind with position 0 tests for a prefix, so titles other than the copy titles are
            // skipped.
            if (title.rfind("copying ", 0) != 0) continue;
            const auto end = title.find(" to \\data\\");
            // Searching backwards from " to " keeps the target's backslashes out. In a title of
            // the form "copying a\170415\b to \data\c" the last two backslashes of the source
            // enclose 170415.
            const auto folderEnd = title.rfind('\\', end);
            const auto folderStart = title.rfind('\\', folderEnd - 1);
            out.push_back(title.substr(folderStart + 1, folderEnd - folderStart - 1));
        }
        return out;
    }
};

TEST(DatedTransfer, CopiesReachedDateFoldersOldestFirstAndRecordsTheDate) {
    TransferFixture f;
    // The folders hold the same file name with their own date as content, so the content left at
    // the end tells which folder was copied last.
    for (const char* d : {"170401", "170415", "170501", "170601", "170602"})
        f.sim.write(std::string("vovevir/date/") + d + "/plane.bmp", d);
    // The folder of the last transfer date is copied again, as the lower bound is inclusive.
    f.t.app.LastTransferDate = 170415;
    f.setDate(170601);
    TransferDateFiles(f.t.app);
    EXPECT_EQ(f.copiedFrom(), (Names{"170415", "170501", "170601"}));
    EXPECT_EQ(f.sim.read("data/simpatch/plane.bmp"), "170601");
    EXPECT_EQ(f.t.app.LastTransferDate, 170601);
    EXPECT_EQ(f.sim.read("vovevir/lastdate.txt"), "170601\r\n");
    EXPECT_EQ(f.t.ui.titles.front(), "Transferring files for the correct season");
    EXPECT_EQ(f.t.ui.titles.back(), "") << "the titles are restored";
    EXPECT_EQ(f.t.ui.busyDepth, 0);

    f.t.ui.titles.clear();
    TransferDateFiles(f.t.app); // same date again: nothing to do
    EXPECT_TRUE(f.t.ui.titles.empty());

    // The date moves back: everything up to the new date is copied again, in order.
    f.setDate(170410);
    TransferDateFiles(f.t.app);
    // 170410 lies before the recorded 170601, so the lower bound is lifted and 170401 is taken
    // although it was older than the first transfer.
    EXPECT_EQ(f.copiedFrom(), (Names{"170401"}));
    EXPECT_EQ(f.sim.read("data/simpatch/plane.bmp"), "170401");
    EXPECT_EQ(f.t.app.LastTransferDate, 170410);
}

TEST(DatedTransfer, SeasonHourSeedsAndTheHourPass) {
    TransferFixture f;
    // The season 1101 lies between 1001 and 1201, so it is reached, but its hour 18 sends the file
    // to time3d/18 and not straight to the patch folder.
    f.sim.write("vovevir/season3d/110118/dusk.bmp", "dusk");
    f.sim.write("vovevir/season/0601/summer.bmp", "summer");
    f.sim.write("vovevir/time3d/06/sky.bmp", "06");
    f.sim.write("vovevir/time3d/12/sky.bmp", "12");
    f.t.app.LastTransferDate = 171001;
    f.setDate(171201, 14);
    TransferDateFiles(f.t.app);
    EXPECT_EQ(f.sim.read("vovevir/time3d/18/dusk.bmp"), "dusk");
    EXPECT_FALSE(f.sim.exists("data/3dpatch/dusk.bmp"));
    // At 14 hours the folders 06 and 12 are copied in that order, so 12 overwrites the sky. Folder
    // 18, just filled, is not due yet.
    EXPECT_EQ(f.sim.read("data/3dpatch/sky.bmp"), "12");
    EXPECT_FALSE(f.sim.exists("data/simpatch/summer.bmp")) << "0601 lies before the last transfer";

    f.t.app.CampaignSummary.Hour = 19;
    // The hour pass alone is enough now: at 19 hours folder 18 is reached and brings the file
    // seeded by the earlier transfer.
    TransferTime3DFiles(f.t.app);
    EXPECT_EQ(f.sim.read("data/3dpatch/dusk.bmp"), "dusk");
}

// The list arrives between a.bmp and e.bmp. It removes an older file of the patch folder, then
// goes away itself, and the copying carries on after it.
TEST(DatedTransfer, DeleteListArrivingWithAFolder) {
    TransferFixture f;
    f.sim.write("data/simpatch/b.bmp", "old");
    f.sim.write("data/shellpat.dat", "outside");
    f.sim.write("vovevir/date/170501/a.bmp", "a");
    f.sim.write("vovevir/date/170501/delfile.txt", "b.bmp\r\n..\\shellpat.dat\r\n");
    f.sim.write("vovevir/date/170501/e.bmp", "e");
    f.setDate(170501);
    TransferDateFiles(f.t.app);
    EXPECT_FALSE(f.sim.exists("data/simpatch/b.bmp"));
    EXPECT_FALSE(f.sim.exists("data/simpatch/delfile.txt"));
    EXPECT_EQ(f.sim.read("data/simpatch/a.bmp"), "a");
    EXPECT_EQ(f.sim.read("data/simpatch/e.bmp"), "e");
    EXPECT_EQ(f.sim.read("data/shellpat.dat"), "outside")
        << "a name climbing out of the folder deletes nothing";
}

TEST(DatedTransfer, TheDeleteListActsAtOnceOnWhatCameBeforeIt) {
    // Applied after every copy: it removes a.bmp, copied before it, and is gone before e.bmp comes,
    // which it also names. (Applied once at the end of the folder, it would remove e.bmp too.)
    TransferFixture f;
    f.sim.write("vovevir/date/170501/a.bmp", "a");
    f.sim.write("vovevir/date/170501/delfile.txt", "a.bmp\r\ne.bmp\r\n");
    f.sim.write("vovevir/date/170501/e.bmp", "e");
    f.sim.write("vovevir/date/170502/a.bmp", "a again"); // a later folder is not touched by it
    f.setDate(170502);
    TransferDateFiles(f.t.app);
    EXPECT_EQ(f.sim.read("data/simpatch/a.bmp"), "a again");
    EXPECT_EQ(f.sim.read("data/simpatch/e.bmp"), "e");
    EXPECT_FALSE(f.sim.exists("data/simpatch/delfile.txt"));

    // The first half cannot show the deletion of a.bmp, because the later folder brings the file
    // back. With a single folder nothing hides it.
    TransferFixture once;
    once.sim.write("vovevir/date/170501/a.bmp", "a");
    once.sim.write("vovevir/date/170501/delfile.txt", "a.bmp\r\n");
    once.setDate(170501);
    TransferDateFiles(once.t.app);
    EXPECT_FALSE(once.sim.exists("data/simpatch/a.bmp"));
}

TEST(DatedTransfer, SixDigitSeasonFoldersSeedTheHourFoldersOfBothEditions) {
    TransferFixture f;
    f.sim.write("vovevir/season/060109/morning.bmp", "standard");
    f.sim.write("vovevir/season3d/060121/night.bmp", "3d");
    // At 8 hours neither folder 09 nor 21 is due, so the files must stop in the hour folders. Each
    // edition has its own: season feeds time, and season3d feeds time3d.
    f.setDate(170701, 8);
    TransferDateFiles(f.t.app);
    EXPECT_EQ(f.sim.read("vovevir/time/09/morning.bmp"), "standard");
    EXPECT_EQ(f.sim.read("vovevir/time3d/21/night.bmp"), "3d");
    for (const char* notThere : {"data/simpatch/morning.bmp", "data/3dpatch/morning.bmp",
                                 "data/simpatch/night.bmp", "data/3dpatch/night.bmp"})
        EXPECT_FALSE(f.sim.exists(notThere)) << notThere;
}

TEST(DatedTransfer, ADateMovedBackLiftsTheSeasonsLowerBound) {
    TransferFixture f;
    f.sim.write("vovevir/season/0301/spring.bmp", "spring");
    f.sim.write("vovevir/season/0601/summer.bmp", "summer");
    f.t.app.LastTransferDate = 170715;
    f.setDate(170410); // back before the last transfer: L 0715 > C 0410 would select nothing
    TransferSeasonFiles(f.t.app);
    // The pass resets the date to 0 and does not record the new one. With no lower bound 0301 is
    // taken, while 0601 still lies after 0410.
    EXPECT_EQ(f.t.app.LastTransferDate, 0);
    EXPECT_EQ(f.sim.read("data/simpatch/spring.bmp"), "spring");
    EXPECT_FALSE(f.sim.exists("data/simpatch/summer.bmp"));
}

TEST(DatedTransfer, EveryPassReReadsTheBackup) {
    using Pass = void (*)(AppState&);
    const std::pair<const char*, Pass> passes[] = {{"season", TransferSeasonFiles},
                                                   {"season 3D", TransferSeason3DFiles},
                                                   {"hour 3D", TransferTime3DFiles},
                                                   {"all", TransferDateFiles}};
    // Switching the date checks off stops the copying but not the reading of the backup, so the
    // expectations are the same for both values.
    for (const bool on : {true, false}) {
        for (const auto& [what, pass] : passes) {
            TransferFixture f;
            f.t.app.prefs.dateChecks = on ? 1 : 0;
            f.t.app.CurrentSlot = 0;
            SetCampaignFileNames(f.t.app);
            // The backup is dated the 2nd and the campaign the 3rd, so the day shows which of them
            // was read.
            f.sim.write("campaign/backup00.dat",
                        fixtures::CampaignSave({.Day = 2, .Month = 4, .Year = 1917}));
            f.setDate(170403);
            // Emptied so that a loaded summary can come from the pass alone.
            f.t.app.BackupSummary = {};
            pass(f.t.app);
            EXPECT_TRUE(f.t.app.BackupSummary.Loaded) << what << (on ? "" : ", switched off");
            EXPECT_EQ(f.t.app.BackupSummary.Day, 2) << what;
        }
    }
}

TEST(DatedTransfer, TargetsInAnotherCaseAreReplacedAndLateDeleteListsApply) {
    TransferFixture f;
    f.sim.write("data/simpatch/PLANE.BMP", "simulator's own");
    f.sim.write("vovevir/date/170501/plane.bmp", "0501");
    f.sim.write("vovevir/date/170501/Sky.bmp", "sky");
    f.sim.write("vovevir/date/170502/SKY.BMP", "0502");
    // The first copy leaves an empty "delfile.txt"; a list of another case arriving later is the
    // same file and is applied.
    f.sim.write("vovevir/date/170503/DelFile.TXT", "plane.bmp\r\n");
    f.sim.write("vovevir/date/170503/z.bmp", "z");
    f.setDate(170503);
    TransferDateFiles(f.t.app);
    std::vector<std::string> names;
    // Reads the real spellings from the folder, which a lookup by name might not show on a system
    // that ignores case.
    for (const auto& e : std::filesystem::directory_iterator(f.sim.sim() / "data/simpatch"))
        names.push_back(e.path().filename().string());
    // A directory iterator gives no fixed order. After sorting, the capital S comes before the
    // small letters.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Names{"Sky.bmp", "keep.txt", "z.bmp"}));
    // The second copy put its content under the spelling already there and made no second file.
    EXPECT_EQ(f.sim.read("data/simpatch/Sky.bmp"), "0502");
}

TEST(DatedTransfer, SwitchedOffChangesNothing) {
    TransferFixture f;
    f.t.app.prefs.dateChecks = 0;
    f.sim.write("vovevir/date/170501/a.bmp", "a");
    f.sim.write("vovevir/lastdate.txt", "170101\r\n");
    // The folder 170501 lies between this date and the campaign's, so it would be copied if the
    // checks were on.
    f.t.app.LastTransferDate = 170101;
    f.setDate(170601);
    TransferDateFiles(f.t.app);
    EXPECT_FALSE(f.sim.exists("data/simpatch/a.bmp"));
    EXPECT_TRUE(f.t.ui.titles.empty());
    EXPECT_EQ(f.t.app.LastTransferDate, 170101);
    EXPECT_EQ(f.sim.read("vovevir/lastdate.txt"), "170101\r\n");
}

TEST(DatedTransfer, ADeleteListReachesNothingOutsideItsFolder) {
    if (!test::LinksSupported()) GTEST_SKIP() << "this system makes no symbolic links";
    TransferFixture f;
    // Beside the simulator folder, so the link inside the patch folder is the one way the list
    // could lead here.
    const std::filesystem::path away = f.sim.sim().parent_path() / "outside";
    std::filesystem::create_directories(away);
    { std::ofstream(away / "victim.txt") << "precious"; }
    std::filesystem::create_symlink(away, f.sim.sim() / "data/simpatch/linkdir");
    f.sim.write("data/simpatch/sub/d.bmp", "d");
    f.sim.write("data/simpatch/plain.bmp", "plain");
    // The first two names are dropped for the folder in them. The plain name after them must still
    // be carried out.
    f.sim.write("vovevir/date/170501/delfile.txt", "linkdir\\victim.txt\r\nsub\\d.bmp\r\nplain.bmp\r\n");
    f.setDate(170501);
    TransferDateFiles(f.t.app);
    EXPECT_TRUE(std::filesystem::exists(away / "victim.txt"));
    EXPECT_TRUE(f.sim.exists("data/simpatch/sub/d.bmp")) << "a name with a folder deletes nothing";
    EXPECT_FALSE(f.sim.exists("data/simpatch/plain.bmp"));
}

#if !defined(_WIN32)
TEST(DatedTransfer, APatchFolderThatIsALinkIsLeftAloneAndNamed) {
    TransferFixture f;
    const std::filesystem::path away = f.sim.sim().parent_path() / "outside";
    std::filesystem::create_directories(away);
    // The fixture has already made a real folder here, and the link needs its place.
    std::filesystem::remove_all(f.sim.sim() / "data/simpatch");
    std::filesystem::create_directory_symlink(away, f.sim.sim() / "data/simpatch");
    f.sim.write("vovevir/date/170501/plane.bmp", "plane");
    f.sim.write("vovevir/date/170501/" + std::string(".plane.bmp.vv1-0.tmp"), "a copy cut short");
    f.setDate(170501);
    {
        // The inner block ends the action before the messages are counted.
        ActionScope action(f.t.app);
        TransferDateFiles(f.t.app);
    }
    EXPECT_TRUE(std::filesystem::is_empty(away)) << "nothing is copied through the link";
    ASSERT_EQ(f.t.ui.messages.size(), 1u);
    EXPECT_EQ(f.t.ui.messages[0],
              files::LinkLeftAlone("..\\data\\simpatch") +
                  " Dated files were not copied there, so the date is not taken as transferred.");
    // Leaving the date unrecorded keeps the files due for a later transfer.
    EXPECT_NE(f.t.app.LastTransferDate, 170501);
}
#endif

TEST(DatedTransfer, AFailedTransferIsToldOnceAndNotRecordedAsDone) {
    TransferFixture f;
    std::filesystem::remove_all(f.sim.sim() / "data/simpatch");
    // A plain file under the folder's name makes each copy into it fail.
    f.sim.write("data/simpatch", "a file where the folder should be");
    f.sim.write("vovevir/date/170415/early.bmp", "early");
    f.sim.write("vovevir/date/170501/plane.bmp", "plane");
    f.sim.write("vovevir/lastdate.txt", "170401\r\n");
    f.t.app.LastTransferDate = 170401;
    f.setDate(170501);
    // A refresh transfers several times, and the screens mark the date as transferred in between.
    for (int call = 0; call < 3; ++call) {
        // Each round is one action with two transfers. Six failed attempts must therefore give
        // three messages.
        ActionScope action(f.t.app);
        TransferDateFiles(f.t.app);
        // Stands in for the screens. The second transfer must still know that the first one failed
        // and must not take this date as done.
        f.t.app.LastTransferDate = f.t.app.CampaignDate;
        TransferDateFiles(f.t.app);
    }
    ASSERT_EQ(f.t.ui.messages.size(), 3u) << "once for each action";
    EXPECT_NE(f.t.ui.messages[0].find("could not be copied into " + files::NativePath("..\\data\\simpatch")), std::string::npos)
        << f.t.ui.messages[0];
    EXPECT_EQ(f.sim.read("vovevir/lastdate.txt"), "170401\r\n");

    // Once the folder can be written, the next transfer brings everything since the last real one.
    std::filesystem::remove(f.sim.sim() / "data/simpatch");
    f.t.ui.messages.clear();
    TransferDateFiles(f.t.app);
    EXPECT_TRUE(f.t.ui.messages.empty());
    // The folder 170415 lies before the date set in memory, so it can be copied only if the lower
    // bound is still the last successful transfer, 170401.
    EXPECT_EQ(f.sim.read("data/simpatch/early.bmp"), "early") << "the missing folder is made";
    EXPECT_EQ(f.sim.read("data/simpatch/plane.bmp"), "plane");
    EXPECT_EQ(f.t.app.LastTransferDate, 170501);
    EXPECT_EQ(f.sim.read("vovevir/lastdate.txt"), "170501\r\n");
    f.t.ui.titles.clear();
    TransferDateFiles(f.t.app);
    EXPECT_TRUE(f.t.ui.titles.empty()) << "done now";
}

} // namespace

