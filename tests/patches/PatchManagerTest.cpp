// Installing and removing patches on a real simulator folder: where each type goes, what comes back
// when a patch leaves, and that ptchlist.txt, the list in use and lastdate.txt stay in step.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>

#include "model/TestSupport.h"
#include "patches/InstallRecord.h"
#include "patches/PatchManager.h"

namespace vv::patches {
namespace {

using test::SimulatorFolder;
using test::TestApp;

// A simulator folder, the program's state and the list of patches in use, shared by the steps of
// one test. patch() fills the store, add() and remove() run the real operations on `inUse`, and
// the tests then read the files. Messages, questions and titles pile up in `t.ui` over several
// calls, so a test that looks at one step clears them first.
struct PatchFolder {
    SimulatorFolder sim;
    TestApp t;
    std::vector<std::string> inUse;

    // Counts as one backup done, which keeps Add's backup reminder out of `messages`. Tests that
    // expect an empty message list depend on it; those about the reminder or a missing backup set
    // it to 0 again.
    PatchFolder() { t.app.prefs.BackupsPerformed = 1; }

    // Writes into the patch store alone and installs nothing. Called again with the same patch and
    // file it replaces the patch's own copy, which a test below uses to edit a patch after it was
    // added.
    void patch(const std::string& name, const std::string& file, const std::string& content) const {
        sim.write("vovevir/patches/" + name + "/" + file, content);
    }
    // The answers are replaced, not appended, so what an earlier call left unused cannot answer a
    // question of this one. One yes is enough for a patch without a paint folder; with one, a
    // second answer belongs to the paint question.
    PatchOutcome add(const std::string& name, std::vector<bool> answers = {true}) {
        t.ui.answers = std::move(answers);
        return AddPatch(t.app, inUse, name);
    }
    PatchOutcome remove(const std::string& name, std::vector<bool> answers = {true}) {
        t.ui.answers = std::move(answers);
        // A name that is not in the list leaves -1, which stands for nothing selected. Names are
        // compared exactly here, letter case included, and of two equal names the later one is
        // taken.
        int index = -1;
        for (std::size_t i = 0; i < inUse.size(); ++i)
            if (inUse[i] == name) index = static_cast<int>(i);
        return RemovePatch(t.app, inUse, index);
    }
    std::string patchList() const { return sim.read("vovevir/ptchlist.txt"); }
};

// Three ways for Add to stop before copying: no name, a patch already in use, and a question
// answered with no. The lists and the data folder must stay as they were, yet the last transfer
// date goes to 0 both in the file and in memory, so the two do not disagree.
TEST(PatchManager, AddThatDoesNothingSaysWhyAndStillForcesAFullTransfer) {
    struct Case {
        const char* what;
        std::string name;
        std::vector<bool> answers;
        std::string message; // the last message, empty for none
    };
    const Case cases[] = {
        {"nothing selected", "", {}, "Please select a patch to add to Skyreach"},
        {"installed already, in another case",
         "HANGARS",
         {true},
         "HANGARS appears to be installed already. If you wish to reinstall it you should remove it first."},
        {"question declined", "roundels", {false}, ""},
    };
    for (const Case& c : cases) {
        PatchFolder f;
        f.patch("roundels", "simpatch/roundel.bmp", "new");
        // The list on disk and `inUse` start out equal. The second case asks for HANGARS while
        // both hold hangars, so the check for an installed patch has to ignore letter case, and
        // the message repeats the name as it was asked for.
        f.sim.write("vovevir/ptchlist.txt", "hangars\r\n");
        f.sim.write("vovevir/lastdate.txt", "170415\r\n");
        f.t.app.LastTransferDate = 170415;
        f.inUse = {"hangars"};
        const PatchOutcome outcome = f.add(c.name, c.answers);
        EXPECT_FALSE(outcome.listChanged) << c.what;
        EXPECT_EQ(f.inUse, std::vector<std::string>{"hangars"}) << c.what;
        EXPECT_EQ(f.patchList(), "hangars\r\n") << c.what;
        EXPECT_FALSE(f.sim.exists("data/simpatch/roundel.bmp")) << c.what;
        // An empty string stands for no message, so the declined case, which must stay silent,
        // goes through the same comparison as the others.
        EXPECT_EQ(f.t.ui.messages.empty() ? "" : f.t.ui.messages.back(), c.message) << c.what;
        EXPECT_EQ(f.sim.read("vovevir/lastdate.txt"), "0\r\n") << c.what;
        EXPECT_EQ(f.t.app.LastTransferDate, 0) << c.what;
    }
}

// A folder sits where the list file belongs, so writing the list fails. Since x.dat must then be
// absent from the simulator, the patch has to be listed before its files stay in place: files of
// an unlisted patch could not be taken out again through Remove.
TEST(PatchManager, APatchThatCannotBeListedInstallsNothing) {
    PatchFolder f;
    f.patch("A", "simpatch/x.dat", "x");
    std::filesystem::create_directory(f.sim.program() / "ptchlist.txt"); // cannot be replaced by a file
    const PatchOutcome outcome = f.add("A");
    EXPECT_FALSE(outcome.listChanged);
    EXPECT_TRUE(f.inUse.empty());
    EXPECT_FALSE(f.sim.exists("data/simpatch/x.dat"));
    // ASSERT, because the lines below read messages[0].
    ASSERT_EQ(f.t.ui.messages.size(), 1u);
    EXPECT_NE(f.t.ui.messages[0].find("ptchlist.txt"), std::string::npos);
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.done.message(), f.t.ui.messages[0]) << "the result says what the user was told";
}

// One patch with several kinds of type folder, spelled in mixed case. Undated types go to the data
// folder, dated ones to the program's libraries, and paint files to the paint folder. The summary
// from DescribePatch is checked first and has to agree with what Add then does.
TEST(PatchManager, AddPutsEveryTypeInItsPlaceAndFindsFoldersWhateverTheirCase) {
    PatchFolder f;
    // An empty file is enough to make data/simpatch exist in lower case before the patch brings
    // its SIMPATCH. Without it there would be no folder to find, and the check for a second one
    // would prove nothing.
    f.sim.write("data/simpatch/pnamechg.txt", "");
    f.patch("big", "SIMPATCH/x.dat", "x");
    f.patch("big", "Shellpat/y.bmp", "y");
    f.patch("big", "newtype/z.dat", "z");
    f.patch("big", "Date/171201/snow.bmp", "snow");
    f.patch("big", "season/110118/sky.bmp", "sky");
    f.patch("big", "season3d/1101/terrain.bmp", "terrain");
    f.patch("big", "Paint/tail.bmp", "tail");
    f.patch("big", "Paint/dr1/wing.bmp", "wing");
    // Paint files are taken from the paint folder and the folders directly in it. This one lies a
    // level deeper, so it is neither counted (the summary says 2 paint files, tail.bmp and
    // wing.bmp) nor copied.
    f.patch("big", "Paint/dr1/deeper/no.bmp", "no");
    f.sim.write("data/shellpat/y.bmp", "old");
    // The lines are ordered by type name without regard to case: Shellpat stands after season3d
    // and before SIMPATCH, although a comparison of plain bytes would put SIMPATCH ahead of both.
    EXPECT_EQ(DescribePatch("big"), (std::vector<std::string>{
                                        "Date: 1 file in 1 folder of the program's date library",
                                        "newtype: 1 file into ..\\data\\newtype",
                                        "Paint: 2 paint files into ..\\paint",
                                        "season: 1 file in 1 folder of the program's season library",
                                        "season3d: 1 file in 1 folder of the program's season3d library",
                                        "Shellpat: 1 file into ..\\data\\shellpat",
                                        "SIMPATCH: 1 file into ..\\data\\simpatch",
                                    }));
    // Only the list in memory has hangars; no list file was written. The file must hold both names
    // afterwards, so Add writes the whole list from memory and does not just append a line to what
    // is on disk.
    f.inUse = {"hangars"};
    f.t.app.prefs.BackupsPerformed = 0;
    f.t.ui.answers = {true, true};
    std::vector<std::string> previews;
    const PatchOutcome outcome =
        AddPatch(f.t.app, f.inUse, "big", [&](const std::string& bitmap) { previews.push_back(bitmap); });

    EXPECT_TRUE(outcome.done) << outcome.done.message();
    EXPECT_EQ(f.t.ui.messages.size(), 1u) << "the backup reminder";
    EXPECT_EQ(f.t.ui.questions.size(), 2u) << "the patch and the paint question";
    EXPECT_EQ(f.inUse, (std::vector<std::string>{"hangars", "big"}));
    EXPECT_EQ(f.patchList(), "hangars\r\nbig\r\n");
    EXPECT_EQ(f.sim.read("data/simpatch/x.dat"), "x");
    // (Looked for in the listing: a file system without letter case would find "SIMPATCH" anyway.)
    const auto dataFolders = files::ListFolder("..\\data", true);
    // Where the file system tells case apart, a SIMPATCH made by Add would be a folder of its own,
    // and the simulator's simpatch would lack the patch's file.
    EXPECT_EQ(std::count(dataFolders.begin(), dataFolders.end(), "SIMPATCH"), 0) << "no second folder beside simpatch";
    EXPECT_EQ(f.sim.read("data/shellpat/y.bmp"), "y");
    EXPECT_EQ(f.sim.read("data/newtype/z.dat"), "z");
    // Dated types reach the libraries only; the next transfer brings them into the patch folders.
    EXPECT_EQ(f.sim.read("vovevir/date/171201/snow.bmp"), "snow");
    EXPECT_EQ(f.sim.read("vovevir/season/110118/sky.bmp"), "sky");
    EXPECT_EQ(f.sim.read("vovevir/season3d/1101/terrain.bmp"), "terrain");
    EXPECT_FALSE(f.sim.exists("data/simpatch/snow.bmp"));
    EXPECT_EQ(f.sim.read("paint/tail.bmp"), "tail");
    EXPECT_EQ(f.sim.read("paint/dr1/wing.bmp"), "wing");
    EXPECT_FALSE(f.sim.exists("paint/dr1/deeper/no.bmp"));
    // The six are y.bmp, snow.bmp, sky.bmp, terrain.bmp, tail.bmp and wing.bmp. The two .dat files
    // give no preview, nor does no.bmp, which is not copied.
    EXPECT_EQ(previews.size(), 6u) << "every bitmap copied is previewed";
    // Back at 0 means that the busy states begun were also ended; a path that leaves early without
    // ending its own would show here.
    EXPECT_EQ(f.t.ui.busyDepth, 0);
    ASSERT_FALSE(f.t.ui.titles.empty());
    EXPECT_EQ(f.t.ui.titles.back(), "") << "the title is restored";
}

// Types are handled in name order, data1, paint, zzz, and the paint question comes up when the
// paint folder's turn comes. A no there stops the rest, so data1 is in the simulator and zzz is
// not. The patch has to stay in the list, or a.dat could not be removed later.
TEST(PatchManager, DecliningThePaintQuestionKeepsWhatWasInstalledAndThePatchListed) {
    PatchFolder f;
    f.patch("mixed", "data1/a.dat", "a");
    f.patch("mixed", "paint/tail.bmp", "tail");
    f.patch("mixed", "zzz/b.dat", "b");
    f.add("mixed", {true, false});
    EXPECT_EQ(f.sim.read("data/data1/a.dat"), "a");
    EXPECT_FALSE(f.sim.exists("paint/tail.bmp"));
    EXPECT_FALSE(f.sim.exists("data/zzz/b.dat")) << "the types after the paint folder";
    EXPECT_EQ(f.inUse, std::vector<std::string>{"mixed"});

    // The same on removal: the patch stays listed.
    f.remove("mixed", {true, false});
    // The first yes lets data1 go, the no then stops the removal at the paint folder. A patch
    // leaves the list only once its removal has run to the end, so it can be tried again.
    EXPECT_FALSE(f.sim.exists("data/data1/a.dat"));
    EXPECT_EQ(f.inUse, std::vector<std::string>{"mixed"});
    EXPECT_EQ(f.patchList(), "mixed\r\n");
}

// The order of adding decides whose file is in place: after A, C, B it is B's. Taking out A must
// leave that file alone, and taking out B must bring back A's. C stands between them without
// having x.dat, so the search for an earlier owner has to pass over it. B spells the type folder
// SIMPATCH, which must still count as the same target.
TEST(PatchManager, RemovingEitherOfTwoPatchesWithTheSameFileLeavesTheOtherOnesVersion) {
    for (const char* removed : {"A", "B"}) {
        PatchFolder f;
        f.patch("A", "simpatch/x.dat", "from A");
        f.patch("B", "SIMPATCH/x.dat", "from B");
        f.patch("C", "shellpat/c.bmp", "c");
        f.add("A");
        f.add("C");
        f.add("B");
        ASSERT_EQ(f.sim.read("data/simpatch/x.dat"), "from B");
        f.remove(removed);
        const std::string other = std::string(removed) == "A" ? "B" : "A";
        EXPECT_EQ(f.sim.read("data/simpatch/x.dat"), "from " + other) << "removed " << removed;
        // The remaining patches keep the order they were added in, since that order says whose
        // copy of a shared file comes last.
        const std::string expected = std::string(removed) == "A" ? "C\r\nB\r\n" : "A\r\nC\r\n";
        EXPECT_EQ(f.patchList(), expected) << "removed " << removed;
        EXPECT_EQ(f.sim.read("vovevir/lastdate.txt"), "0\r\n");
    }
}

// With no other patch to fall back on, the file comes from the backup set if it is there. Without
// a backup, and with no file in the simulator before Add, deleting it is what restores the earlier
// state.
TEST(PatchManager, TheOnlyPatchRemovedBringsBackTheBackupCopyOrLeavesNothing) {
    for (const bool backedUp : {true, false}) {
        PatchFolder f;
        f.patch("only", "shellpat/y.bmp", "patched");
        if (backedUp) f.sim.write("vovevir/skbackup/data/shellpat/y.bmp", "original");
        f.add("only");
        // Titles from Add are dropped, so the "Restoring original" title looked for below must
        // come from Remove.
        f.t.ui.titles.clear();
        f.remove("only");
        EXPECT_TRUE(f.inUse.empty());
        EXPECT_EQ(f.patchList(), "");
        if (backedUp) {
            EXPECT_EQ(f.sim.read("data/shellpat/y.bmp"), "original");
            EXPECT_NE(
                std::find(f.t.ui.titles.begin(), f.t.ui.titles.end(), "Restoring original shellpat\\y.bmp"),
                f.t.ui.titles.end());
        } else {
            EXPECT_FALSE(f.sim.exists("data/shellpat/y.bmp"));
        }
    }
}

TEST(PatchManager, RemovingWithNothingSelectedOrDeclinedChangesNothing) {
    PatchFolder f;
    f.patch("A", "simpatch/x.dat", "x");
    f.add("A");
    f.t.ui.messages.clear();
    // "none" is not in the list, so the helper passes -1. The message must come without a question
    // and without a change to the list.
    EXPECT_FALSE(f.remove("none").listChanged);
    EXPECT_EQ(f.t.ui.messages, std::vector<std::string>{"Please select a patch to remove from Skyreach"});
    // Leaves the questions of Add out, so that entry 0 is the one Remove asks.
    f.t.ui.asked.clear();
    EXPECT_FALSE(f.remove("A", {false}).listChanged);
    ASSERT_EQ(f.t.ui.asked.size(), 1u);
    EXPECT_FALSE(f.t.ui.asked[0].yesByDefault) << "Enter keeps the patch";
    EXPECT_EQ(f.t.ui.asked[0].detail, "A");
    EXPECT_EQ(f.sim.read("data/simpatch/x.dat"), "x");
    EXPECT_EQ(f.patchList(), "A\r\n");
}

#if !defined(_WIN32)
using test::FileSizeLimit;

TEST(PatchManager, ARemoveWhoseRestoresFailKeepsThePatchListedAndASecondRemoveFinishesIt) {
    PatchFolder f;
    f.patch("A", "simpatch/x.dat", std::string(20000, 'a'));
    f.patch("A", "simpatch/small.dat", "a");
    f.patch("B", "simpatch/x.dat", "b");
    f.patch("B", "simpatch/small.dat", "b");
    f.patch("B", "shellpat/big.bmp", "b");
    f.sim.write("data/shellpat/big.bmp", std::string(30000, 'o'));
    f.add("A");
    f.add("B");
    f.t.ui.messages.clear();
    {
        const FileSizeLimit full(4096); // copies of more than 4 kB fail, as on a full disk
        f.remove("B");
    }
    // A failed copy must not cost the file that is there: the old bytes may go only after the new
    // ones have been written completely.
    EXPECT_EQ(f.sim.read("data/simpatch/x.dat"), "b") << "the installed file stays";
    EXPECT_EQ(f.sim.read("data/simpatch/small.dat"), "a") << "the other files go on";
    EXPECT_EQ(f.sim.read("data/shellpat/big.bmp"), "b") << "the original could not come back";
    EXPECT_EQ(f.inUse, (std::vector<std::string>{"A", "B"})) << "still in use: its bytes are still there";
    EXPECT_EQ(f.patchList(), "A\r\nB\r\n");
    ASSERT_EQ(f.t.ui.messages.size(), 1u);
    const std::string& told = f.t.ui.messages[0];
    EXPECT_NE(told.find("x.dat"), std::string::npos) << told;
    EXPECT_NE(told.find("big.bmp"), std::string::npos) << told;
    EXPECT_EQ(told.find("small.dat"), std::string::npos) << told;
    EXPECT_NE(told.find("The patch B stays in the list of patches in use"), std::string::npos) << told;

    // Space again: the second Remove puts back the rest and the patch leaves the list.
    f.t.ui.messages.clear();
    // small.dat already holds A's byte from the first attempt, so it no longer matches what B
    // placed. The second Remove must accept that without reporting the file as changed, which the
    // empty message list shows.
    f.remove("B");
    EXPECT_TRUE(f.t.ui.messages.empty());
    EXPECT_EQ(f.sim.read("data/simpatch/x.dat"), std::string(20000, 'a'));
    EXPECT_EQ(f.sim.read("data/simpatch/small.dat"), "a");
    EXPECT_EQ(f.sim.read("data/shellpat/big.bmp"), std::string(30000, 'o'));
    EXPECT_EQ(f.inUse, std::vector<std::string>{"A"});
    EXPECT_EQ(f.patchList(), "A\r\n");
}

#endif

// A file of a megabyte, different at every offset.
std::string megabyte(char seed) {
    // The step of 7 is odd, so 256 bytes in a row are different, and i >> 9 adds 1 after each 512
    // bytes. Offset 0 gives the seed and offset 512 the seed plus 1 (512 * 7 is a multiple of
    // 256), so neighbouring blocks of 512 swapped in a copy would be noticed. Two seeds give files
    // that differ at each offset.
    std::string bytes(1 << 20, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(seed + i * 7 + (i >> 9));
    return bytes;
}

// Nothing was backed up, so the single way back is the copy Add puts into skbackup/originals
// before it overwrites the file. The type folder is spelled SimPatch, but the stored copy must lie
// under the simulator's own simpatch.
TEST(PatchManager, ALargeFileAPatchReplacedComesBackByteForByteWithoutABackup) {
    PatchFolder f;
    f.t.app.prefs.BackupsPerformed = 0;
    const std::string original = megabyte('s');
    f.sim.write("data/simpatch/terrain.ted", original);
    f.patch("hires", "SimPatch/terrain.ted", megabyte('p'));
    f.add("hires", {true});
    // The comparison is done inside EXPECT_TRUE so that a failure does not print two strings of a
    // megabyte.
    EXPECT_TRUE(f.sim.read("data/simpatch/terrain.ted") == megabyte('p'));
    EXPECT_TRUE(f.sim.read("vovevir/skbackup/originals/data/simpatch/terrain.ted") == original);
    f.remove("hires");
    EXPECT_TRUE(f.sim.read("data/simpatch/terrain.ted") == original);
    EXPECT_FALSE(f.sim.exists("vovevir/skbackup/originals/data/simpatch/terrain.ted"))
        << "an original put back leaves the store";
    EXPECT_TRUE(f.inUse.empty());
}

// Three patches overlap in data and paint files, and the cases add and remove them in different
// orders. Take y.dat with A, B, C added and then removed in that order: A saves the 700000
// original bytes, C overwrites A's file, removing A leaves C's in place, and removing C must bring
// the original back, not A's version.
TEST(PatchManager, RemovingEveryPatchAfterAnySequenceOfAddsGivesBackEveryOriginal) {
    // The simulator before any patch: "new.dat" and "paint/dr1/new.bmp" are not there.
    const std::map<std::string, std::string> simulator = {
        {"data/simpatch/x.dat", "original x"},   {"data/simpatch/y.dat", std::string(700000, 'y')},
        {"data/shellpat/z.bmp", "original z"},   {"paint/tail.bmp", "original tail"},
        {"paint/dr1/wing.bmp", "original wing"},
    };
    // Files that B or C add without replacing one. When the last patch that has them leaves, they
    // must be gone, not kept as leftovers.
    const std::vector<std::string> absent = {"data/simpatch/new.dat", "paint/dr1/new.bmp"};
    struct Case {
        std::vector<std::string> adds;
        std::vector<std::string> removes;
        bool backedUp; // a backup of the small files was taken first
    };
    const Case cases[] = {
        {{"A", "B", "C"}, {"C", "B", "A"}, false},
        {{"A", "B", "C"}, {"A", "B", "C"}, false},
        {{"C", "A", "B"}, {"A", "C", "B"}, true},
        {{"B", "C"}, {"B", "C"}, true},
        {{"B"}, {"B"}, false},
    };
    for (const Case& c : cases) {
        PatchFolder f;
        for (const auto& [file, bytes] : simulator) f.sim.write(file, bytes);
        // The backup covers x.dat and z.bmp alone. The other files have to come back from the
        // copies Add saved, so one removal may draw on both sources.
        if (c.backedUp) {
            f.sim.write("vovevir/skbackup/data/simpatch/x.dat", "original x");
            f.sim.write("vovevir/skbackup/data/shellpat/z.bmp", "original z");
        }
        f.patch("A", "simpatch/x.dat", "A x");
        f.patch("A", "simpatch/y.dat", "A y");
        f.patch("A", "paint/tail.bmp", "A tail");
        f.patch("B", "SIMPATCH/x.dat", "B x");
        f.patch("B", "SIMPATCH/new.dat", "B new"); // one folder, as on the simulator's file system
        f.patch("B", "shellpat/z.bmp", "B z");
        f.patch("C", "simpatch/y.dat", "C y");
        f.patch("C", "simpatch/new.dat", "C new");
        f.patch("C", "paint/dr1/wing.bmp", "C wing");
        f.patch("C", "paint/dr1/new.bmp", "C new");
        f.patch("C", "shellpat/z.bmp", "x");
        // A and C have paint files and ask a second question; for B the second yes goes unused.
        for (const std::string& name : c.adds) f.add(name, {true, true});
        for (const std::string& name : c.removes) f.remove(name, {true, true});
        const std::string what = "adds " + std::to_string(c.adds.size()) + " from " + c.adds.front() +
                                 ", removes from " + c.removes.front();
        EXPECT_TRUE(f.inUse.empty()) << what;
        EXPECT_TRUE(f.t.ui.messages.empty()) << what << ": " << f.t.ui.messages.front();
        for (const auto& [file, bytes] : simulator)
            EXPECT_TRUE(f.sim.read(file) == bytes) << what << ": " << file;
        for (const std::string& file : absent) EXPECT_FALSE(f.sim.exists(file)) << what << ": " << file;
    }
}

// The backup is taken while A is installed, so it holds A's bytes. The first Remove prefers it and
// leaves "A" in the simulator, and the true original stays in the originals store. The second Add
// then finds a copy already stored there: it must neither fail on it nor replace it with the "A"
// now in place.
TEST(PatchManager, ABackupTakenWhilePatchedComesFirstAndDoesNotBarTheNextAdd) {
    PatchFolder f;
    f.sim.write("data/simpatch/x.dat", "original");
    f.patch("A", "simpatch/x.dat", "A");
    f.add("A");
    f.sim.write("vovevir/skbackup/data/simpatch/x.dat", "A"); // Backup SK Files meanwhile
    f.remove("A");
    EXPECT_EQ(f.sim.read("data/simpatch/x.dat"), "A") << "the backup set comes before the originals";
    f.add("A");
    f.remove("A");
    EXPECT_TRUE(f.t.ui.messages.empty()) << f.t.ui.messages.front();
    EXPECT_EQ(f.sim.read("vovevir/skbackup/originals/data/simpatch/x.dat"), "original") << "still kept";
}

// The list names a patch that has no folder, so Remove cannot learn which files were its own. It
// touches no file, says so, and still drops the name, or the entry could not be got rid of.
TEST(PatchManager, ARemovedPatchWhoseFolderIsGoneIsNamedAndLeavesTheList) {
    PatchFolder f;
    f.sim.write("data/simpatch/x.dat", "simulator's");
    // The list holds the accented letter as the two bytes C3 A9, while the message expected below
    // has it as the single byte E9, so the name is converted before it is shown.
    f.inUse = {"caf\xC3\xA9", "A"};
    f.remove("caf\xC3\xA9");
    EXPECT_EQ(f.inUse, std::vector<std::string>{"A"});
    EXPECT_EQ(f.patchList(), "A\r\n");
    ASSERT_EQ(f.t.ui.messages.size(), 1u);
    EXPECT_EQ(f.t.ui.messages[0],
              "There is no patch folder " + test::Native("patches/caf\xE9") +
                  ", so no file of the patch caf\xE9 was removed or put back. It is taken off the list of patches "
                  "in use.");
    EXPECT_EQ(f.sim.read("data/simpatch/x.dat"), "simulator's");
}

// A dated file can be in two places: in the library, where Add puts it, and in data/simpatch,
// where a dated transfer copies it. Remove has to clean up both, and for season files the hour
// folder too, here time/18 for season folder 110118.
TEST(PatchManager, DatedPatchesAreReplacedInTheLibraryAndInThePatchFolder) {
    PatchFolder f;
    f.patch("old", "date/171201/snow.bmp", "old snow");
    f.patch("new", "date/171201/snow.bmp", "new snow");
    f.patch("new", "season/110118/sky.bmp", "sky");
    f.add("old");
    f.add("new");
    // The dated transfer has put them in place meanwhile.
    f.sim.write("data/simpatch/snow.bmp", "new snow");
    f.sim.write("data/simpatch/sky.bmp", "sky");
    f.sim.write("vovevir/time/18/sky.bmp", "sky");
    f.sim.write("vovevir/skbackup/data/simpatch/sky.bmp", "original sky");
    f.t.ui.messages.clear();
    f.remove("new");
    // The patch has two dated types, date and season, and two messages are expected; the first one
    // is about DATE.
    ASSERT_EQ(f.t.ui.messages.size(), 2u);
    EXPECT_EQ(f.t.ui.messages[0],
              "Files from this patch that are contained in the subdirectories of " +
                  f.sim.program().string() +
                  "\\DATE will be deleted. They also will be deleted from the DATA\\SIMPATCH "
                  "directory and replaced with any previous patch or backed up SK files..");
    // Both patches have this file in the same dated folder, so the library falls back to the
    // earlier patch's copy, just as data files do.
    EXPECT_EQ(f.sim.read("vovevir/date/171201/snow.bmp"), "old snow");
    // No other patch has simpatch\snow.bmp and the backup has none: the next transfer brings the
    // library's old snow back.
    EXPECT_FALSE(f.sim.exists("data/simpatch/snow.bmp"));
    // No other patch has sky.bmp, so the backup set supplies the one for the patch folder. The
    // library has no earlier version, and there the file is simply deleted.
    EXPECT_EQ(f.sim.read("data/simpatch/sky.bmp"), "original sky");
    EXPECT_FALSE(f.sim.exists("vovevir/season/110118/sky.bmp"));
    EXPECT_FALSE(f.sim.exists("vovevir/time/18/sky.bmp")) << "the hour seed";
}

// Names in the list become folder names below the patch store, so "..\evil" would point beside it.
// Such an entry may not supply a replacement when another patch leaves, and removing it must not
// treat the files found there as its own; it is just taken off the list.
TEST(PatchManager, NamesFromTheListThatLeadOutOfTheStoreTouchNothing) {
    PatchFolder f;
    f.patch("A", "simpatch/x.dat", "from A");
    f.add("A");
    // A hand-edited list: "..\evil" would be the program folder's "evil".
    f.sim.write("vovevir/evil/simpatch/x.dat", "evil");
    f.sim.write("vovevir/evil/simpatch/keep.dat", "keep");
    // The same name exists in the evil folder. If Remove followed the entry, it would take this
    // file for one the patch had installed and delete it.
    f.sim.write("data/simpatch/keep.dat", "keep");
    f.inUse = {"..\\evil", "A"};
    f.remove("A");
    EXPECT_FALSE(f.sim.exists("data/simpatch/x.dat")) << "no replacement from outside the store";
    f.remove("..\\evil");
    EXPECT_TRUE(f.inUse.empty());
    EXPECT_EQ(f.sim.read("data/simpatch/keep.dat"), "keep");
}

// A file marked read-only must not stop Add from replacing it. The lists are read here as well:
// the empty first line of the list file gives no entry, and a patch in use still counts as
// available.
TEST(PatchManager, AReadOnlyInstalledFileIsReplacedAndAListedPatchOfTheStoreIsFound) {
    PatchFolder f;
    f.sim.write("data/simpatch/x.dat", "old");
    std::filesystem::permissions(f.sim.sim() / "data/simpatch/x.dat", std::filesystem::perms::owner_read);
    f.patch("A", "simpatch/x.dat", "new");
    f.patch("B", "simpatch/b.dat", "b");
    f.sim.write("vovevir/ptchlist.txt", "\r\nA\r\n");
    PatchLists lists = LoadPatchLists();
    EXPECT_EQ(lists.Available, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(lists.InUse, std::vector<std::string>{"A"});
    // LoadPatchLists has just reported A as in use, but Add goes by the list it is handed. Empty,
    // that list lets A be installed rather than refused as already there.
    f.inUse = {};
    f.add("A");
    EXPECT_EQ(f.sim.read("data/simpatch/x.dat"), "new");
}

// The install record: what Add placed and where the replaced file went, read back by Remove.
TEST(InstallRecord, AddRecordsEachPlacedFileAndWhereTheFileItReplacedWent) {
    PatchFolder f;
    f.sim.write("data/simpatch/orig.dat", "simulator's");
    // The same bytes lie in the backup set, so Add needs no second copy among the originals and
    // records "backup set". orig.dat has no such copy and is recorded as "originals".
    f.sim.write("data/simpatch/saved.dat", "saved");
    f.sim.write("vovevir/skbackup/data/simpatch/saved.dat", "saved"); // the backup set has it
    f.patch("alpha", "simpatch/shared.dat", "alpha's");
    f.add("alpha");
    f.patch("beta", "simpatch/shared.dat", "beta's");
    f.patch("beta", "simpatch/orig.dat", "beta's orig");
    f.patch("beta", "simpatch/saved.dat", "beta's saved");
    f.patch("beta", "simpatch/fresh.dat", "beta's fresh");
    f.add("beta");
    const RecordRead read = ReadInstallRecord("beta");
    ASSERT_EQ(read.state, RecordRead::State::Read);
    std::map<std::string, std::string> replaced;
    for (const PlacedFile& p : read.record.Files) replaced[p.Target] = p.Replaced;
    // The four files of beta cover the four sources a record can name: nothing was there, a copy
    // among the originals, the backup set, or the file of an earlier patch. Targets are written
    // from the program folder, with backslashes.
    const std::map<std::string, std::string> expected{
        {"..\\data\\simpatch\\fresh.dat", "new file"},
        {"..\\data\\simpatch\\orig.dat", "originals"},
        {"..\\data\\simpatch\\saved.dat", "backup set"},
        {"..\\data\\simpatch\\shared.dat", "patch alpha"},
    };
    EXPECT_EQ(replaced, expected);
    const PlacedFile* fresh = read.record.find("..\\DATA\\simpatch\\FRESH.dat");
    ASSERT_NE(fresh, nullptr);
    // "beta's fresh" has 12 bytes. Size and checksum describe the placed file, which
    // ChangedSinceInstall compares with what is there now.
    EXPECT_EQ(fresh->Size, std::string("beta's fresh").size());
    EXPECT_FALSE(ChangedSinceInstall(*fresh));
}

// The sizes are none, a few bytes, exactly 64 KiB and a length that is no multiple of that, so a
// checksum made piece by piece is tried with an empty file, a full piece and a remainder. The
// recorded values must equal a fresh fingerprint of the placed file.
TEST(InstallRecord, EachEntryIsTheFingerprintOfThePlacedFileWhateverItsSize) {
    PatchFolder f;
    for (const std::size_t size : {0, 5, 65536, 200001}) {
        std::string content(size, '\0');
        // The size goes into the bytes, so the files differ from the first byte on and not just in
        // length.
        for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>(i * 13 + size);
        f.patch("alpha", "simpatch/f" + std::to_string(size) + ".dat", content);
    }
    f.add("alpha");
    const RecordRead read = ReadInstallRecord("alpha");
    ASSERT_EQ(read.state, RecordRead::State::Read);
    ASSERT_EQ(read.record.Files.size(), 4u);
    for (const PlacedFile& placed : read.record.Files) {
        const auto now = Fingerprint(placed.Target);
        ASSERT_TRUE(now) << placed.Target;
        EXPECT_EQ(now->Size, placed.Size) << placed.Target;
        EXPECT_EQ(now->Sum, placed.Sum) << placed.Target;
    }
    // Every file is the patch's own, so Remove takes them all away again.
    EXPECT_TRUE(f.remove("alpha").listChanged);
    // If one recorded sum were wrong, Remove would keep that file as changed by the player and the
    // folder would not be empty.
    EXPECT_TRUE(std::filesystem::is_empty(f.sim.sim() / "data/simpatch"));
}

// Remove compares each file with its record before touching it. x.dat still matches and gets its
// original back; y.dat and new.dat do not, so they stay and are named. The patch leaves the list
// all the same, and its record with it: the kept files now belong to the player.
TEST(InstallRecord, RemoveKeepsAFileThePlayerChangedAndNamesIt) {
    PatchFolder f;
    f.sim.write("data/simpatch/x.dat", "original x");
    f.sim.write("data/simpatch/y.dat", "original y");
    f.patch("alpha", "simpatch/x.dat", "alpha x");
    f.patch("alpha", "simpatch/y.dat", "alpha y");
    f.patch("alpha", "simpatch/new.dat", "alpha new");
    f.add("alpha");
    f.sim.write("data/simpatch/y.dat", "edited by the player");
    f.sim.write("data/simpatch/new.dat", "edited too");
    const PatchOutcome outcome = f.remove("alpha");
    EXPECT_TRUE(outcome.listChanged);
    EXPECT_EQ(f.sim.read("data/simpatch/x.dat"), "original x");
    EXPECT_EQ(f.sim.read("data/simpatch/y.dat"), "edited by the player");
    EXPECT_EQ(f.sim.read("data/simpatch/new.dat"), "edited too");
    ASSERT_FALSE(f.t.ui.messages.empty());
    const std::string& last = f.t.ui.messages.back();
    EXPECT_NE(last.find("changed since the patch placed them and were kept"), std::string::npos) << last;
    EXPECT_NE(last.find("y.dat"), std::string::npos) << last;
    EXPECT_NE(last.find("new.dat"), std::string::npos) << last;
    EXPECT_EQ(last.find("x.dat"), std::string::npos) << last;
    EXPECT_FALSE(f.sim.exists("vovevir/patchlog/alpha.txt")) << "the record leaves with the patch";
}

// Without a readable record Remove cannot tell that y.dat was edited, so it puts the original back
// over it. A missing record is normal and passes in silence, while a damaged one is reported;
// hence `told` must equal `damaged`.
TEST(InstallRecord, WithoutARecordOrWithADamagedOneRemoveWorksAsBefore) {
    for (const bool damaged : {false, true}) {
        PatchFolder f;
        f.sim.write("data/simpatch/y.dat", "original y");
        f.patch("alpha", "simpatch/y.dat", "alpha y");
        f.add("alpha");
        if (damaged)
            f.sim.write("vovevir/patchlog/alpha.txt", "Rezudede Vovevir install record 1\r\n12\tzz\r\n");
        else
            std::filesystem::remove(f.sim.program() / "patchlog" / "alpha.txt");
        f.sim.write("data/simpatch/y.dat", "edited by the player");
        f.t.ui.messages.clear();
        EXPECT_TRUE(f.remove("alpha").listChanged);
        EXPECT_EQ(f.sim.read("data/simpatch/y.dat"), "original y") << "damaged " << damaged;
        const bool told = std::any_of(f.t.ui.messages.begin(), f.t.ui.messages.end(), [](const std::string& m) {
            return m.find("install record") != std::string::npos && m.find("cannot be read") != std::string::npos;
        });
        EXPECT_EQ(told, damaged);
    }
}

// Checks the text form of the record in both directions: what is written is read back unchanged,
// the two older headings are still understood, and a single bad row makes the whole text
// unreadable. Refusing all of it matters, because Remove deletes or keeps files by these values.
TEST(InstallRecord, TheReaderTakesWhatTheWriterWritesAndRefusesAnyDamage) {
    InstallRecord record;
    // An identity takes just three parts in the text, so its size and write time have to repeat
    // the entry's own numbers: 12 and 1767225600123456789 for the placed file, 12 and -5 for the
    // source. With other values the identities could not come back equal. The extreme numbers try
    // both ends of 64 bits.
    record.Files.push_back({"..\\data\\simpatch\\x.dat", 12, 0x0123456789abcdefull, "patch alpha",
                            1767225600123456789, -5, files::Identity{12, 1767225600123456789, INT64_MIN, 0, UINT64_MAX},
                            files::Identity{12, -5, INT64_MAX, 2049, 17}});
    // The target is the last field of a row, so a tab in it can stay part of the name instead of
    // starting another field.
    record.Files.push_back({"date\\170415\\sky\tblue.bmp", 0, 0, "new file", {}, {}}); // a tab in a Linux name
    // Has a write time but no identity. The one may be missing without the other, and a missing
    // value must come back as missing, not as 0.
    record.Files.push_back({"..\\paint\\wing.bmp", 3, 0, "new file", 8, {}, {}, {}});
    const auto back = ParseInstallRecord(InstallRecordText(record));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Files.size(), 3u);
    EXPECT_EQ(back->Files[0].Target, record.Files[0].Target);
    EXPECT_EQ(back->Files[0].Sum, record.Files[0].Sum);
    EXPECT_EQ(back->Files[0].Time, record.Files[0].Time);
    EXPECT_EQ(back->Files[0].SourceTime, record.Files[0].SourceTime);
    EXPECT_EQ(back->Files[0].PlacedIdentity, record.Files[0].PlacedIdentity);
    EXPECT_EQ(back->Files[0].SourceIdentity, record.Files[0].SourceIdentity);
    EXPECT_EQ(back->Files[1].Target, record.Files[1].Target);
    EXPECT_EQ(back->Files[1].Replaced, "new file");
    EXPECT_FALSE(back->Files[1].Time);
    EXPECT_FALSE(back->Files[1].PlacedIdentity);
    EXPECT_EQ(back->Files[2].Time, 8);
    EXPECT_FALSE(back->Files[2].PlacedIdentity);

    // The second version, without identities, is still read.
    const auto second = ParseInstallRecord("Rezudede Vovevir install record 2\r\n"
                                           "12\t0123456789abcdef\t5\t6\tnew file\t..\\data\\simpatch\\x.dat\r\n");
    ASSERT_TRUE(second);
    ASSERT_EQ(second->Files.size(), 1u);
    EXPECT_EQ(second->Files[0].Time, 5);
    EXPECT_EQ(second->Files[0].Target, "..\\data\\simpatch\\x.dat");
    EXPECT_FALSE(second->Files[0].PlacedIdentity);
    EXPECT_FALSE(second->Files[0].SourceIdentity);

    // The first version, without times, is still read.
    const auto first = ParseInstallRecord("Rezudede Vovevir install record 1\r\n"
                                          "12\t0123456789abcdef\tbackup set\t..\\data\\simpatch\\x.dat\r\n");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->Files.size(), 1u);
    EXPECT_EQ(first->Files[0].Replaced, "backup set");
    EXPECT_FALSE(first->Files[0].Time);
    EXPECT_FALSE(first->Files[0].SourceTime);

    // The heading alone decides how many fields a row has before the source: version 1 has size
    // and checksum, version 2 adds two times, version 3 two identities. A dash stands for a
    // missing value.
    const std::string head = "Rezudede Vovevir install record 1\r\n";
    const std::string head2 = "Rezudede Vovevir install record 2\r\n";
    const std::string head3 = "Rezudede Vovevir install record 3\r\n";
    // Because a target may contain tabs, surplus fields are not seen by counting. They are caught
    // where a field has the wrong content: an identity in a version 2 row lands where the source
    // belongs, and "1:2:3" is no known source. For the sizes, 36893488147419103233 is twice 2^64
    // plus 1 and would wrap to 1, so the overflow has to be noticed while reading. A colon comes
    // right after 9 in ASCII, as g comes after f, which tests the upper limit of the digit checks.
    const std::pair<const char*, std::string> damaged[] = {
        {"no identities in a record of the third version", head3 + "12\t0123456789abcdef\t5\t6\tnew file\ta\r\n"},
        {"an identity in a record of the second", head2 + "12\t0123456789abcdef\t5\t6\t1:2:3\t-\tnew file\ta\r\n"},
        {"an identity without its time", head3 + "12\t0123456789abcdef\t-\t6\t1:2:3\t-\tnew file\ta\r\n"},
        {"an identity of two parts", head3 + "12\t0123456789abcdef\t5\t6\t1:2\t-\tnew file\ta\r\n"},
        {"an identity of four parts", head3 + "12\t0123456789abcdef\t5\t6\t-\t1:2:3:4\tnew file\ta\r\n"},
        {"an identity part that is no number", head3 + "12\t0123456789abcdef\t5\t6\t1:x:3\t-\tnew file\ta\r\n"},
        {"an empty identity part", head3 + "12\t0123456789abcdef\t5\t6\t1::3\t-\tnew file\ta\r\n"},
        {"a file index beyond 64 bits", head3 + "12\t0123456789abcdef\t5\t6\t1:2:18446744073709551616\t-\tnew file\ta\r\n"},
        {"an empty identity", head3 + "12\t0123456789abcdef\t5\t6\t\t-\tnew file\ta\r\n"},
        {"times in a record of the first version", head + "12\t0123456789abcdef\t5\t6\tnew file\ta\r\n"},
        {"no times in a record of the second", head2 + "12\t0123456789abcdef\tnew file\ta\r\n"},
        {"a time that is no number", head2 + "12\t0123456789abcdef\t5s\t-\tnew file\ta\r\n"},
        {"a time beyond 64 bits", head2 + "12\t0123456789abcdef\t99999999999999999999\t-\tnew file\ta\r\n"},
        {"an empty time", head2 + "12\t0123456789abcdef\t\t-\tnew file\ta\r\n"},
        {"empty", ""},
        {"another heading", "install record\r\n"},
        {"a field missing", head + "12\t0123456789abcdef\tnew file\r\n"},
        {"a size that is no number", head + "1x\t0123456789abcdef\tnew file\t..\\data\\a\r\n"},
        {"a size beyond 64 bits", head + "99999999999999999999\t0123456789abcdef\tnew file\ta\r\n"},
        {"a short checksum", head + "12\t0123\tnew file\ta\r\n"},
        {"an unknown source", head + "12\t0123456789abcdef\tsomewhere\ta\r\n"},
        {"a patch name leading out", head + "12\t0123456789abcdef\tpatch ..\\x\ta\r\n"},
        {"no target", head + "12\t0123456789abcdef\tnew file\t\r\n"},
        {"a size of 2^64", head + "18446744073709551616\t0123456789abcdef\tnew file\ta\r\n"},
        {"a size far beyond 2^64 that wraps to a small number", head + "36893488147419103233\t0123456789abcdef\tnew file\ta\r\n"},
        {"a size with a sign", head + "+12\t0123456789abcdef\tnew file\ta\r\n"},
        {"a digit that is no digit among eight", head2 + "12\t0123456789abcdef\t1767225:00123456789\t-\tnew file\ta\r\n"},
        {"a time below -2^63", head2 + "12\t0123456789abcdef\t-9223372036854775809\t-\tnew file\ta\r\n"},
        {"a time of 2^63", head2 + "12\t0123456789abcdef\t9223372036854775808\t-\tnew file\ta\r\n"},
        {"a lone minus", head2 + "12\t0123456789abcdef\t-\t--\tnew file\ta\r\n"},
        {"a checksum digit beyond f", head + "12\t0123456789abcdeg\tnew file\ta\r\n"},
    };
    for (const auto& [what, text] : damaged) EXPECT_FALSE(ParseInstallRecord(text)) << what;
    EXPECT_TRUE(ParseInstallRecord(head)) << "a patch that placed nothing";

    // The edges of what the numbers hold are read exactly.
    const auto edges = ParseInstallRecord(head2 +
                                          "18446744073709551615\tFEDCBA9876543210\t-9223372036854775808\t"
                                          "9223372036854775807\tnew file\ta\r\n"
                                          "00000000000000000012\t0123456789abcdef\t00000000000000000007\t-0\tnew file\tb\r\n");
    // What is accepted at the limits: the largest unsigned size, the smallest and largest signed
    // time, capital hex digits, leading zeros and "-0", which reads as 0. Each is one step inside
    // a value refused above or differs from it in form alone.
    ASSERT_TRUE(edges);
    ASSERT_EQ(edges->Files.size(), 2u);
    EXPECT_EQ(edges->Files[0].Size, UINT64_MAX);
    EXPECT_EQ(edges->Files[0].Sum, 0xFEDCBA9876543210ull);
    EXPECT_EQ(edges->Files[0].Time, INT64_MIN);
    EXPECT_EQ(edges->Files[0].SourceTime, INT64_MAX);
    EXPECT_EQ(edges->Files[1].Size, 12u);
    EXPECT_EQ(edges->Files[1].Time, 7);
    EXPECT_EQ(edges->Files[1].SourceTime, 0);
}

// find() is what Remove and the views look every target up by, among thousands of entries.
TEST(InstallRecord, AnEntryIsFoundWhateverItsCaseAndTheNewestOfATargetPlacedTwiceWins) {
    // The table is large so that a lookup has to work among many entries. The target of file7 is
    // added a second time in capitals with size 99999, and since targets ignore case this is the
    // same file; the later entry describes what was placed last.
    InstallRecord record;
    for (int i = 0; i < 3000; ++i)
        record.Files.push_back({"..\\data\\simpatch\\file" + std::to_string(i) + ".dat",
                                static_cast<std::uint64_t>(i), 0, "new file", {}, {}});
    record.Files.push_back({"..\\DATA\\SIMPATCH\\FILE7.DAT", 99999, 0, "new file", {}, {}});
    for (const int i : {0, 1, 2999}) {
        const PlacedFile* placed = record.find("..\\Data\\SimPatch\\File" + std::to_string(i) + ".dat");
        ASSERT_NE(placed, nullptr) << i;
        EXPECT_EQ(placed->Size, static_cast<std::uint64_t>(i));
    }
    ASSERT_NE(record.find("..\\data\\simpatch\\file7.dat"), nullptr);
    EXPECT_EQ(record.find("..\\data\\simpatch\\file7.dat")->Size, 99999u) << "the later entry";
    EXPECT_EQ(record.find("..\\data\\simpatch\\file3000.dat"), nullptr);
    // A name that is merely the beginning of a recorded one must not match.
    EXPECT_EQ(record.find("..\\data\\simpatch\\file7.da"), nullptr);
    // An entry added after a find is found too.
    record.Files.push_back({"..\\paint\\dr1\\wing.bmp", 5, 0, "new file", {}, {}});
    // Files can be appended after a lookup, so an index made by an earlier find() must not hide
    // the new entry.
    ASSERT_NE(record.find("..\\PAINT\\dr1\\WING.bmp"), nullptr);
    EXPECT_EQ(InstallRecord().find("x"), nullptr) << "an empty record";
}

// When removed takes a file whose size and write time are still the ones the record took to be what
// the patch placed, without reading it; Remove goes by the file's change time too, which a tool that
// sets the write time back cannot set back.
TEST(InstallRecord, WhenRemovedTrustsAStampTheRecordTookAndRemoveKeepsAFileEditedWithItsTimeSetBack) {
    namespace fs = std::filesystem;
    using namespace std::chrono_literals;
    // Timed gives the record a time well after the files. AsNewAsItsFiles sets it equal to theirs,
    // so an edit in the same moment could not be told from the original. FirstVersion rewrites the
    // record in the form that holds no times.
    enum class Record { Timed, AsNewAsItsFiles, FirstVersion };
    const struct {
        const char* what;
        Record record;
        const char* yLine; // y.dat was edited and its time set back, as some tools do
    } cases[] = {
        {"a stamp older than the record is trusted", Record::Timed,
         "y.dat is deleted (the simulator had no such file)"},
        {"a stamp as new as the record proves nothing", Record::AsNewAsItsFiles,
         "y.dat was changed since the patch placed it: kept"},
        {"a record of the first version has no times", Record::FirstVersion,
         "y.dat was changed since the patch placed it: kept"},
    };
    for (const auto& c : cases) {
        PatchFolder f;
        for (const char* name : {"x", "y", "z"})
            f.patch("alpha", std::string("simpatch/") + name + ".dat", std::string("alpha ") + name);
        f.add("alpha");
        const fs::path placed = f.sim.sim() / "data/simpatch";
        const fs::path record = f.sim.program() / "patchlog/alpha.txt";
        // y.dat's time is noted before the edits, to be set back afterwards. "alpha y" and "ALPHA
        // Y" are both 7 bytes long, so neither size nor write time gives the edit away.
        const fs::file_time_type placedAt = test::WriteTimeOf(placed / "y.dat");
        // The same sizes: only the times tell. x.dat was edited a second later.
        f.sim.write("data/simpatch/x.dat", "ALPHA X");
        test::SetWriteTime(placed / "x.dat", placedAt + 1s);
        f.sim.write("data/simpatch/y.dat", "ALPHA Y");
        test::SetWriteTime(placed / "y.dat", placedAt);
        // The rows are rebuilt from the real record with the same sizes and checksums and without
        // the times, so the preview has nothing to go by but the file's content.
        if (c.record == Record::FirstVersion) {
            std::string text = "Rezudede Vovevir install record 1\r\n";
            for (const PlacedFile& p : ReadInstallRecord("alpha").record.Files) {
                // 16 hex digits and the closing zero.
                char sum[17];
                std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(p.Sum));
                text += std::to_string(p.Size) + "\t" + sum + "\t" + p.Replaced + "\t" + p.Target + "\r\n";
            }
            f.sim.write("vovevir/patchlog/alpha.txt", text);
        }
        test::SetWriteTime(record, c.record == Record::AsNewAsItsFiles ? placedAt : placedAt + 10s);
        // x.dat has another write time and is read in all three cases. y.dat is the one that
        // varies: with the older stamp the preview skips reading it and announces a deletion,
        // otherwise its content shows the edit.
        EXPECT_EQ(RemovalPreview(f.inUse, 0), (std::vector<std::string>{
                                                  "x.dat was changed since the patch placed it: kept",
                                                  c.yLine,
                                                  "z.dat is deleted (the simulator had no such file)",
                                              }))
            << c.what;
        EXPECT_TRUE(f.remove("alpha").listChanged) << c.what;
        EXPECT_EQ(f.sim.read("data/simpatch/x.dat"), "ALPHA X") << c.what;
        // Remove keeps y.dat even in the case where the preview said it would be deleted. Writing
        // the file and setting its time back moved its change time, so the recorded identity no
        // longer fits and the file is read.
        EXPECT_EQ(f.sim.read("data/simpatch/y.dat"), "ALPHA Y") << c.what;
        EXPECT_FALSE(f.sim.exists("data/simpatch/z.dat")) << c.what;
        const std::string& last = f.t.ui.messages.back();
        EXPECT_NE(last.find("y.dat"), std::string::npos) << c.what << ": " << last;
    }
}

// Remove takes a placed file whose identity (which file it is, its size, write and change times) is
// still the one the record took, changed last before the record was written, to be what Add placed,
// and does not read it. The record's checksum is made wrong here to show which files were read:
// one read no longer matches the record and is kept.
TEST(InstallRecord, RemoveTrustsAnIdentityOlderThanTheRecordAndReadsAnyOtherFile) {
    namespace fs = std::filesystem;
    using namespace std::chrono_literals;
    // What happens between Add and Remove: nothing, new bytes written into the placed file,
    // another file moved into its place, or an edit of the patch's own copy in the store. The
    // edits keep size and write time, so just the remaining parts of the identity can reveal them.
    enum class Change { None, EditedInPlace, ReplacedByRename, OwnFileEdited };
    const struct {
        const char* what;
        Change change;
        bool recordAsNewAsTheFiles;
        bool deleted;
        const char* typeFolder = "simpatch";
    } cases[] = {
        {"unchanged, older than the record: trusted", Change::None, false, true},
        // The record names the target as the patch writes it; the simulator's folder is found.
        {"unchanged, the type folder in another letter case", Change::None, false, true, "SimPatch"},
        {"unchanged, but changed last in the record's own tick: read", Change::None, true, false},
        {"edited, the size and write time set back", Change::EditedInPlace, false, false},
        {"replaced by another file of the same size and write time", Change::ReplacedByRename, false, false},
        // The placed bytes are then only in the simulator: the file stays as a new file.
        {"the patch's own file edited since", Change::OwnFileEdited, false, false},
    };
    for (const auto& c : cases) {
        PatchFolder f;
        // Makes the simulator's simpatch exist before Add, so that the patch's SimPatch in the
        // second case goes into it.
        f.sim.write("data/simpatch/other.dat", "the simulator's");
        f.patch("alpha", std::string(c.typeFolder) + "/x.dat", "alpha x");
        f.add("alpha");
        const fs::path placed = f.sim.sim() / "data/simpatch/x.dat";
        const fs::path own = f.sim.program() / "patches/alpha" / c.typeFolder / "x.dat";
        const fs::file_time_type placedAt = test::WriteTimeOf(placed);
        const fs::file_time_type ownAt = test::WriteTimeOf(own);
        if (c.change == Change::EditedInPlace) {
            f.sim.write("data/simpatch/x.dat", "ALPHA X");
            test::SetWriteTime(placed, placedAt);
        } else if (c.change == Change::ReplacedByRename) {
            // A file of its own with the same length and write time is renamed over the placed
            // one. Its contents were written elsewhere, so the target now is a different file
            // under the old name.
            f.sim.write("data/simpatch/another.dat", "ALPHA X");
            test::SetWriteTime(f.sim.sim() / "data/simpatch/another.dat", placedAt);
            fs::rename(f.sim.sim() / "data/simpatch/another.dat", placed);
        } else if (c.change == Change::OwnFileEdited) {
            // Rewrites the patch's copy in the store, not the installed one. The placed file still
            // has the recorded identity, but Remove must not delete it now, since the store no
            // longer holds its bytes.
            f.patch("alpha", "simpatch/x.dat", "ALPHA X");
            test::SetWriteTime(own, ownAt);
        }
        RecordRead read = ReadInstallRecord("alpha");
        ASSERT_EQ(read.state, RecordRead::State::Read);
        ASSERT_EQ(read.record.Files.size(), 1u);
        // Both identities must have been recorded, or the files would be read in each case and the
        // first two would fail for another reason than the one tested.
        ASSERT_TRUE(read.record.Files[0].PlacedIdentity && read.record.Files[0].SourceIdentity) << c.what;
        // Flipping the lowest bit makes the checksum wrong for sure. A file that Remove reads then
        // looks changed and is kept, so a deletion proves that the identity was enough.
        read.record.Files[0].Sum ^= 1;
        f.sim.write("vovevir/patchlog/alpha.txt", InstallRecordText(read.record));
        // The record's time against the change time the identity holds: that is at least the
        // placed file's write time, so a record with that time is as new as the file's change.
        test::SetWriteTime(f.sim.program() / "patchlog/alpha.txt", placedAt + (c.recordAsNewAsTheFiles ? 0s : 10s));
        EXPECT_TRUE(f.remove("alpha").listChanged) << c.what;
        EXPECT_EQ(f.sim.exists("data/simpatch/x.dat"), !c.deleted) << c.what;
        if (!c.deleted) {
            // What a kept file holds depends on the change: the two edits of the target leave
            // "ALPHA X". In the other kept cases the installed file was not touched and still says
            // "alpha x".
            const bool edited = c.change == Change::EditedInPlace || c.change == Change::ReplacedByRename;
            EXPECT_EQ(f.sim.read("data/simpatch/x.dat"), edited ? "ALPHA X" : "alpha x") << c.what;
        }
    }
}

// Tests the rule without a disk. The identity is size 7, write time 1000, change time 2000, device
// 3 and file index 4, and the record was written at 2001, one later than the change. Equal in all
// parts and older than the record is what it takes; the cases below break one condition at a time.
TEST(InstallRecord, AnIdentityIsTrustedOnlyWhenEveryPartOfItIsTheRecordsAndOlderThanIt) {
    const files::Identity taken{7, 1000, 2000, 3, 4};
    InstallRecord record;
    record.Written = 2001;
    PlacedFile placed{"..\\data\\simpatch\\x.dat", 7, 0, "new file", 1000, 1000, taken, taken};
    EXPECT_TRUE(record.placedUnchanged(placed, taken));
    EXPECT_TRUE(record.sourceUnchanged(placed, taken));
    // Copies the good identity and alters one part of it, so a failing case points to the
    // comparison that is missing.
    const auto differing = [&](auto change) {
        files::Identity other = taken;
        change(other);
        return other;
    };
    const std::pair<const char*, std::optional<files::Identity>> seen[] = {
        {"another size", differing([](files::Identity& i) { i.size = 8; })},
        {"another write time", differing([](files::Identity& i) { i.time = 999; })},
        {"another change time", differing([](files::Identity& i) { i.change = 2000 + 1; })},
        {"another disk", differing([](files::Identity& i) { i.device = 5; })},
        {"another file", differing([](files::Identity& i) { i.index = 5; })},
        {"not there", std::nullopt},
    };
    for (const auto& [what, now] : seen) {
        EXPECT_FALSE(record.placedUnchanged(placed, now)) << what;
        EXPECT_FALSE(record.sourceUnchanged(placed, now)) << what;
    }
    // Now equal to the change time. The file could have been changed again in that same tick after
    // its identity was taken, so strictly older is required.
    record.Written = 2000;
    EXPECT_FALSE(record.placedUnchanged(placed, taken)) << "changed as late as the record was written";
    record.Written.reset();
    EXPECT_FALSE(record.placedUnchanged(placed, taken)) << "a record whose time is not known";
    record.Written = 2001;
    const files::Identity noChangeTime{7, 1000, 0, 3, 4}; // FAT keeps none
    placed.PlacedIdentity = noChangeTime;
    EXPECT_FALSE(record.placedUnchanged(placed, noChangeTime)) << "a change time the disk does not keep";
    // The source identity is still there and judged by itself, so the lack of one does not spoil
    // the other.
    placed.PlacedIdentity.reset();
    EXPECT_FALSE(record.placedUnchanged(placed, taken)) << "no identity recorded (an older record)";
    EXPECT_TRUE(record.sourceUnchanged(placed, taken));
}

// When removed looks for the other patches' copies where Remove does: a data file in the same type
// folder in any case, a paint file in the same paint folder, a dated file in the simulator's patch
// folder; the order is the one the simulator's file system lists a folder in.
TEST(InstallRecord, WhenRemovedFindsTheOtherPatchesCopiesWhereRemoveTakesThem) {
    // Beta is added over alpha, and the preview of removing beta must say which files alpha would
    // supply. SHARED.DAT answers for shared.dat, since case is ignored. sky.bmp is dated in beta,
    // so alpha's plain SIMPATCH copy is the one for the simulator's patch folder. Alpha's deep.bmp
    // lies in a subfolder and dr2 exists in beta alone, so those two files are announced as
    // deleted.
    PatchFolder f;
    f.patch("alpha", "SIMPATCH/SHARED.DAT", "alpha");
    f.patch("alpha", "paint/dr1/wing.bmp", "alpha wing");
    f.patch("alpha", "paint/tail.bmp", "alpha tail");
    f.patch("alpha", "SIMPATCH/sky.bmp", "alpha sky");
    f.patch("alpha", "SIMPATCH/dr2/deep.bmp", "not where Remove looks");
    f.patch("beta", "simpatch/shared.dat", "beta");
    f.patch("beta", "Paint/DR1/Wing.bmp", "beta wing");
    f.patch("beta", "paint/tail.bmp", "beta tail");
    f.patch("beta", "paint/dr2/wing.bmp", "only beta has dr2");
    f.patch("beta", "date/170415/sky.bmp", "beta sky");
    f.patch("beta", "simpatch/deep.bmp", "beta deep");
    // These names are there for the order of the lines: letters in both cases, a name that begins
    // another, an underscore and an accented letter.
    for (const char* name : {"b.dat", "A.dat", "a.dat", "_x.dat", "zz.dat", "\xC3\xA9.dat", "ab.dat", "AB.dat", "a"})
        f.patch("beta", std::string("simpatch/") + name, "beta only");
    f.add("alpha");
    f.add("beta", {true, true});
    // Type folders come in name order, and in the paint folder the subfolders come before its own
    // files. Letters compare as capitals, so the underscore (5F) stands after Z (5A) and _x.dat
    // comes last; where two names differ just in case, the capital one is first. The accented
    // letter is shown as the single byte E9 although the file name was given in UTF-8.
    std::vector<std::string> expected = {
        "sky.bmp comes back from alpha",
        "Wing.bmp comes back from alpha",
        "wing.bmp is deleted (the simulator had no such file)",
        "tail.bmp comes back from alpha",
        "\xE9.dat is deleted (the simulator had no such file)",
        "a is deleted (the simulator had no such file)",
        "A.dat is deleted (the simulator had no such file)",
        "a.dat is deleted (the simulator had no such file)",
        "AB.dat is deleted (the simulator had no such file)",
        "ab.dat is deleted (the simulator had no such file)",
        "b.dat is deleted (the simulator had no such file)",
        "deep.bmp is deleted (the simulator had no such file)",
        "shared.dat comes back from alpha",
        "zz.dat is deleted (the simulator had no such file)",
        "_x.dat is deleted (the simulator had no such file)",
    };
#if defined(_WIN32)
    // Names that differ only in letter case are one file there: the one written first keeps its name.
    std::erase(expected, "a.dat is deleted (the simulator had no such file)");
    std::erase(expected, "AB.dat is deleted (the simulator had no such file)");
#endif
    // Index 1 is beta, the patch added second.
    EXPECT_EQ(RemovalPreview(f.inUse, 1), expected);
}

TEST(InstallRecord, TheViewsTellWhereEachFileComesBackFromAndWhichPatchesShareIt) {
    PatchFolder f;
    f.sim.write("data/simpatch/saved.dat", "saved");
    f.sim.write("vovevir/skbackup/data/simpatch/saved.dat", "saved");
    f.sim.write("data/simpatch/orig.dat", "orig");
    f.patch("alpha", "simpatch/shared.dat", "alpha");
    f.patch("beta", "simpatch/shared.dat", "beta");
    f.patch("beta", "simpatch/saved.dat", "beta");
    f.patch("beta", "simpatch/orig.dat", "beta");
    f.patch("beta", "simpatch/new.dat", "beta");
    // Gamma is in the store but not added. It counts as a patch that shares new.dat, yet it cannot
    // supply a file when beta is removed, so the preview still announces a deletion.
    f.patch("gamma", "simpatch/new.dat", "gamma"); // available only
    f.add("alpha");
    f.add("beta");
    EXPECT_EQ(RemovalPreview(f.inUse, 1), (std::vector<std::string>{
                                              "new.dat is deleted (the simulator had no such file)",
                                              "orig.dat comes back from the originals",
                                              "saved.dat comes back from the backup set",
                                              "shared.dat comes back from alpha",
                                          }));
    EXPECT_TRUE(RemovalPreview(f.inUse, 2).empty()) << "no such entry";
    // Files that a single patch has, saved.dat and orig.dat, are no conflict and are left out. "In
    // place" names the patch added last among those in use: beta for shared.dat, and beta for
    // new.dat because gamma is not installed.
    EXPECT_EQ(ConflictLines(LoadPatchLists()),
              (std::vector<std::string>{"data\\simpatch\\shared.dat: alpha, beta (in place: beta)",
                                        "data\\simpatch\\new.dat: beta, gamma (in place: beta)"}));
    // Previews an Add: gamma's new.dat would replace the one beta has placed.
    EXPECT_EQ(TakeOverLines(f.inUse, "gamma"), std::vector<std::string>{"new.dat from beta"});
    EXPECT_TRUE(TakeOverLines(f.inUse, "alpha").empty()) << "in use already";
    f.remove("beta");
    f.remove("alpha");
    // The lists are read from disk again. The patch folders stay in the store after removal, so
    // the same files are still shared, now with no patch in place.
    EXPECT_EQ(ConflictLines(LoadPatchLists()),
              (std::vector<std::string>{"data\\simpatch\\shared.dat: alpha, beta (none in use)",
                                        "data\\simpatch\\new.dat: beta, gamma (none in use)"}));
}

} // namespace
} // namespace vv::patches
