// Backup and restore of the simulator's data folder and shell music.

#include <gtest/gtest.h>

#include "model/TestSupport.h"
#include "patches/BackupSet.h"

namespace vv::patches {
namespace {

using test::SimulatorFolder;
using test::TestApp;

// A simulator folder with files on both sides of the 600000 byte limit, in the data folder and one
// level below. The folder is declared before the app, so the current directory is already set when
// the app is made and the folder outlives it.
struct Simulator {
    SimulatorFolder sim;
    TestApp t;

    Simulator() {
        // One byte under the limit, so it is backed up; the next file, of exactly 600000 bytes, is
        // not.
        sim.write("data/limit-1.dat", std::string(599999, 'a'));
        sim.write("data/limit.dat", std::string(600000, 'b'));
        sim.write("data/shellpat/pic.bmp", "pic");
        sim.write("data/shellpat/big.bmp", std::string(600000, 'c'));
        sim.write("data/shellpat/deeper/no.bmp", "no");
        // Larger than the data limit on purpose: music is copied whatever its size.
        sim.write("shellsnd/menu1.wav", std::string(700000, 'm'));
        sim.write("shellsnd/debrief.wav", "d");
    }
    // Replaces answers left from an earlier call, but the recorded questions add up, so tests that
    // count them clear them first. False means that Backup returned no totals.
    bool backUp(std::vector<bool> answers) {
        t.ui.answers = std::move(answers);
        return Backup(t.app).has_value();
    }
    bool backedUp(const std::string& file) const { return sim.exists("vovevir/skbackup/" + file); }
};

TEST(BackupSet, BackupTakesSmallDataFilesOneLevelDeepAndEveryMusicFile) {
    Simulator s;
    EXPECT_TRUE(s.backUp({true}));
    EXPECT_EQ(s.t.ui.questions.size(), 1u) << "the first backup asks once";
    EXPECT_TRUE(s.backedUp("data/limit-1.dat"));
    EXPECT_FALSE(s.backedUp("data/limit.dat"));
    EXPECT_EQ(s.sim.read("vovevir/skbackup/data/shellpat/pic.bmp"), "pic");
    EXPECT_FALSE(s.backedUp("data/shellpat/big.bmp"));
    // The second level is not even created as an empty folder.
    EXPECT_FALSE(s.backedUp("data/shellpat/deeper"));
    EXPECT_EQ(s.sim.read("vovevir/skbackup/shellsnd/menu1.wav").size(), 700000u);
    EXPECT_TRUE(s.backedUp("shellsnd/debrief.wav"));
    // The fixture has no menu2.wav, so there is nothing to copy and, as checked next, nothing to
    // say.
    EXPECT_FALSE(s.backedUp("shellsnd/menu2.wav"));
    EXPECT_TRUE(s.t.ui.messages.empty()) << "missing music is nothing to report";
    EXPECT_EQ(s.t.app.prefs.BackupsPerformed, 1);
    EXPECT_NE(s.sim.read("vovevir/cmprefs.txt").find("BackupsPerformed=Yes\r\n"), std::string::npos);
    // Zero means that each switch to busy was matched by one back; the last title being empty
    // means that the window title was restored.
    EXPECT_EQ(s.t.ui.busyDepth, 0);
    EXPECT_EQ(s.t.ui.titles.back(), "");
}

TEST(BackupSet, ASecondBackupAsksFirstAndNoLeavesTheSetAlone) {
    Simulator s;
    ASSERT_TRUE(s.backUp({true}));
    // Shrinks the file from 599999 bytes to 7, so its size in the set tells which version is
    // there.
    s.sim.write("data/limit-1.dat", "changed");
    s.t.ui.questions.clear();
    EXPECT_FALSE(s.backUp({false}));
    ASSERT_EQ(s.t.ui.questions.size(), 1u);
    EXPECT_EQ(
        s.t.ui.questions[0],
        "You have already made backup copies of Skyreach files using this feature, do you wish to continue?");
    EXPECT_EQ(s.sim.read("vovevir/skbackup/data/limit-1.dat").size(), 599999u);

    // One yes for the repeat question and another for a question after it, since the recorder
    // answers No once its list is empty.
    EXPECT_TRUE(s.backUp({true, true}));
    EXPECT_EQ(s.sim.read("vovevir/skbackup/data/limit-1.dat"), "changed");
}

TEST(BackupSet, DecliningTheBackupChangesNothing) {
    Simulator s;
    EXPECT_FALSE(s.backUp({false}));
    EXPECT_EQ(s.t.app.prefs.BackupsPerformed, 0);
    EXPECT_FALSE(s.backedUp("data"));
}

TEST(BackupSet, RestoreWarnsAboutPatchesFirstAndWalksTheFilesThatExistNow) {
    Simulator s;
    ASSERT_TRUE(s.backUp({true}));
    // Three cases for the restore: a file that differs from its copy, a file without a copy, and a
    // copy whose file is gone. Only the first is written.
    s.sim.write("data/shellpat/pic.bmp", "patched");
    s.sim.write("data/shellpat/added.bmp", "added");
    std::filesystem::remove(s.sim.sim() / "data/limit-1.dat");
    // A large copy put into the set by hand is not restored to the data folder itself.
    s.sim.write("data/limit.dat", "patched");
    s.sim.write("vovevir/skbackup/data/limit.dat", std::string(600000, 'b'));
    // Its text differs from the copy in the set, so the restored file shows which of the two was
    // used.
    s.sim.write("vovevir/skbackup/originals/data/shellpat/pic.bmp", "original pic");

    s.t.ui.questions.clear();
    s.t.ui.answers = {true};
    // The list names the patches in use; a non-empty one brings the warning before the question.
    Restore(s.t.app, {"hangars"});
    ASSERT_EQ(s.t.ui.messages.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests the beginning of the
    // message.
    EXPECT_EQ(s.t.ui.messages[0].rfind("To avoid any unpredictable results in the game", 0), 0u);
    EXPECT_EQ(s.t.ui.questions.size(), 1u);
    EXPECT_EQ(s.sim.read("data/shellpat/pic.bmp"), "pic");
    EXPECT_EQ(s.sim.read("data/shellpat/added.bmp"), "added");
    EXPECT_FALSE(s.sim.exists("data/limit-1.dat")) << "a file deleted since is not brought back";
    EXPECT_EQ(s.sim.read("data/limit.dat"), "patched");
    EXPECT_EQ(s.sim.read("vovevir/skbackup/originals/data/shellpat/pic.bmp"), "original pic")
        << "the originals store is left alone";

    // Declined, and without patches in use: no warning and nothing copied.
    s.sim.write("data/shellpat/pic.bmp", "patched");
    s.t.ui.messages.clear();
    s.t.ui.answers = {false};
    Restore(s.t.app, {});
    EXPECT_TRUE(s.t.ui.messages.empty());
    EXPECT_EQ(s.sim.read("data/shellpat/pic.bmp"), "patched");
}

} // namespace
} // namespace vv::patches

namespace vv::patches {
namespace {

TEST(BackupSet, TheStatusCountsFilesAndWholeUnits) {
    struct Case {
        CopyTotals copied;
        const char* text;
    };
    // Units are rounded to the nearest whole: 1535 bytes are 1.499 KB and give 1, while 1536 are
    // 1.5 and give 2. Ten bytes still show as 1 KB, and only zero bytes as 0. For megabytes the
    // half is 524288 bytes, so one byte less stays at 38 MB.
    const Case cases[] = {
        {{0, 0}, "Backed up 0 files (0 KB)."},
        {{1, 10}, "Backed up 1 file (1 KB)."},
        {{2, 1535}, "Backed up 2 files (1 KB)."},
        {{2, 1536}, "Backed up 2 files (2 KB)."},
        {{214, 38 * 1024 * 1024 + 524287}, "Backed up 214 files (38 MB)."},
        {{214, 38 * 1024 * 1024 + 524288}, "Backed up 214 files (39 MB)."},
    };
    for (const Case& c : cases) EXPECT_EQ(BackupDoneText(c.copied), c.text);
}

} // namespace
} // namespace vv::patches
