#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "model/DatedTransfer.h"
#include "model/Notices.h"
#include "model/TestSupport.h"

using namespace vv;
using transfer::Rule;
using transfer::SelectFolders;

namespace {

using Names = std::vector<std::string>;

TEST(DatedTransfer, FolderSelection) {
    const Names dates = {"170602", "170401", "170501", "170415", "170601", "notes", "17x601"};
    const Names seasons = {"1101", "0301", "0601", "110118"};
    const Names hours = {"18", "06", "12"};
    struct Case {
        Names names;
        Rule rule;
        std::int32_t last, now;
        int hour;
        Names expected;
    };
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

TEST(DatedTransfer, DeleteListNamesArePlainNamesOfThePatchFolder) {
    // A name with a folder in it could lead through a linked subfolder to files elsewhere.
    EXPECT_EQ(transfer::DeleteListNames({"b.bmp", "", "..\\sk.exe", "\\windows\\x", "/etc/passwd", "c:x.dat",
                                         "sub\\d.bmp", "linkdir/victim.txt", "sub\\..\\..\\e", "..", "f.wav"}),
              (Names{"b.bmp", "f.wav"}));
}

struct TransferFixture {
    test::SimulatorFolder sim;
    test::TestApp t;
    TransferFixture() {
        sim.write("data/simpatch/keep.txt", "");
        sim.write("data/3dpatch/keep.txt", "");
        t.app.prefs.dateChecks = 1;
    }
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
            if (title.rfind("copying ", 0) != 0) continue;
            const auto end = title.find(" to \\data\\");
            const auto folderEnd = title.rfind('\\', end);
            const auto folderStart = title.rfind('\\', folderEnd - 1);
            out.push_back(title.substr(folderStart + 1, folderEnd - folderStart - 1));
        }
        return out;
    }
};

TEST(DatedTransfer, CopiesReachedDateFoldersOldestFirstAndRecordsTheDate) {
    TransferFixture f;
    for (const char* d : {"170401", "170415", "170501", "170601", "170602"})
        f.sim.write(std::string("vovevir/date/") + d + "/plane.bmp", d);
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
    EXPECT_EQ(f.copiedFrom(), (Names{"170401"}));
    EXPECT_EQ(f.sim.read("data/simpatch/plane.bmp"), "170401");
    EXPECT_EQ(f.t.app.LastTransferDate, 170410);
}

TEST(DatedTransfer, SeasonHourSeedsAndTheHourPass) {
    TransferFixture f;
    f.sim.write("vovevir/season3d/110118/dusk.bmp", "dusk");
    f.sim.write("vovevir/season/0601/summer.bmp", "summer");
    f.sim.write("vovevir/time3d/06/sky.bmp", "06");
    f.sim.write("vovevir/time3d/12/sky.bmp", "12");
    f.t.app.LastTransferDate = 171001;
    f.setDate(171201, 14);
    TransferDateFiles(f.t.app);
    EXPECT_EQ(f.sim.read("vovevir/time3d/18/dusk.bmp"), "dusk");
    EXPECT_FALSE(f.sim.exists("data/3dpatch/dusk.bmp"));
    EXPECT_EQ(f.sim.read("data/3dpatch/sky.bmp"), "12");
    EXPECT_FALSE(f.sim.exists("data/simpatch/summer.bmp")) << "0601 lies before the last transfer";

    f.t.app.CampaignSummary.Hour = 19;
    TransferTime3DFiles(f.t.app);
    EXPECT_EQ(f.sim.read("data/3dpatch/dusk.bmp"), "dusk");
}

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
    for (const auto& e : std::filesystem::directory_iterator(f.sim.sim() / "data/simpatch"))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Names{"Sky.bmp", "keep.txt", "z.bmp"}));
    EXPECT_EQ(f.sim.read("data/simpatch/Sky.bmp"), "0502");
}

TEST(DatedTransfer, SwitchedOffChangesNothing) {
    TransferFixture f;
    f.t.app.prefs.dateChecks = 0;
    f.sim.write("vovevir/date/170501/a.bmp", "a");
    f.sim.write("vovevir/lastdate.txt", "170101\r\n");
    f.t.app.LastTransferDate = 170101;
    f.setDate(170601);
    TransferDateFiles(f.t.app);
    EXPECT_FALSE(f.sim.exists("data/simpatch/a.bmp"));
    EXPECT_TRUE(f.t.ui.titles.empty());
    EXPECT_EQ(f.t.app.LastTransferDate, 170101);
    EXPECT_EQ(f.sim.read("vovevir/lastdate.txt"), "170101\r\n");
}

TEST(DatedTransfer, ADeleteListReachesNothingOutsideItsFolder) {
    TransferFixture f;
    const std::filesystem::path away = f.sim.sim().parent_path() / "outside";
    std::filesystem::create_directories(away);
    { std::ofstream(away / "victim.txt") << "precious"; }
    std::filesystem::create_symlink(away, f.sim.sim() / "data/simpatch/linkdir");
    f.sim.write("data/simpatch/sub/d.bmp", "d");
    f.sim.write("data/simpatch/plain.bmp", "plain");
    f.sim.write("vovevir/date/170501/delfile.txt", "linkdir\\victim.txt\r\nsub\\d.bmp\r\nplain.bmp\r\n");
    f.setDate(170501);
    TransferDateFiles(f.t.app);
    EXPECT_TRUE(std::filesystem::exists(away / "victim.txt"));
    EXPECT_TRUE(f.sim.exists("data/simpatch/sub/d.bmp")) << "a name with a folder deletes nothing";
    EXPECT_FALSE(f.sim.exists("data/simpatch/plain.bmp"));
}

TEST(DatedTransfer, AFailedTransferIsToldOnceAndNotRecordedAsDone) {
    TransferFixture f;
    std::filesystem::remove_all(f.sim.sim() / "data/simpatch");
    f.sim.write("data/simpatch", "a file where the folder should be");
    f.sim.write("vovevir/date/170415/early.bmp", "early");
    f.sim.write("vovevir/date/170501/plane.bmp", "plane");
    f.sim.write("vovevir/lastdate.txt", "170401\r\n");
    f.t.app.LastTransferDate = 170401;
    f.setDate(170501);
    // A refresh transfers several times, and the screens mark the date as transferred in between.
    for (int call = 0; call < 3; ++call) {
        ActionScope action(f.t.app);
        TransferDateFiles(f.t.app);
        f.t.app.LastTransferDate = f.t.app.CampaignDate;
        TransferDateFiles(f.t.app);
    }
    ASSERT_EQ(f.t.ui.messages.size(), 3u) << "once for each action";
    EXPECT_NE(f.t.ui.messages[0].find("could not be copied into ../data/simpatch"), std::string::npos)
        << f.t.ui.messages[0];
    EXPECT_EQ(f.sim.read("vovevir/lastdate.txt"), "170401\r\n");

    // Once the folder can be written, the next transfer brings everything since the last real one.
    std::filesystem::remove(f.sim.sim() / "data/simpatch");
    f.t.ui.messages.clear();
    TransferDateFiles(f.t.app);
    EXPECT_TRUE(f.t.ui.messages.empty());
    EXPECT_EQ(f.sim.read("data/simpatch/early.bmp"), "early") << "the missing folder is made";
    EXPECT_EQ(f.sim.read("data/simpatch/plane.bmp"), "plane");
    EXPECT_EQ(f.t.app.LastTransferDate, 170501);
    EXPECT_EQ(f.sim.read("vovevir/lastdate.txt"), "170501\r\n");
    f.t.ui.titles.clear();
    TransferDateFiles(f.t.app);
    EXPECT_TRUE(f.t.ui.titles.empty()) << "done now";
}

} // namespace

