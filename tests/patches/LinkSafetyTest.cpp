// Links inside the folders the program works on lead elsewhere: nothing is written, deleted or
// copied through them, and the user is told which one was left alone. A link to a whole folder of
// the simulator at its top is that folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "model/DatedTransfer.h"
#include "model/TestSupport.h"
#include "patches/BackupSet.h"
#include "patches/PatchManager.h"
#include "patches/SoundFiles.h"

namespace fs = std::filesystem;

// Symbolic links are made freely on POSIX systems only.
#if !defined(_WIN32)
namespace vv::patches {
namespace {

// Every file below a folder with its bytes.
std::map<std::string, std::string> contentOf(const fs::path& folder, const test::SimulatorFolder& sim) {
    // Keys are relative to `folder`, while the simulator folder reads by paths relative to itself:
    // for the outside folder the key is "snow.bmp" and the path read is "../outside/snow.bmp".
    // Comparing two such maps shows a file that was added, deleted or rewritten, but not an empty
    // folder.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[e.path().lexically_relative(folder).string()] =
                sim.read(e.path().lexically_relative(sim.sim()).string());
    return files;
}

// Each case turns one folder into a link to a folder beside the simulator that holds snow.bmp,
// then runs an operation that has a reason to go into it. The outside must keep its bytes, the
// link must stay a link, and some message must name it.
TEST(LinkSafety, NothingGoesThroughALinkInsideTheFoldersTheProgramWorksOn) {
    struct Case {
        const char* what;
        const char* linked; // below the simulator folder: made a link to the outside folder
        std::function<void(test::SimulatorFolder&, test::TestApp&, std::vector<std::string>&)> act;
        const char* told; // the link the message names
    };
    // Two yes answers are queued because a patch with a paint folder asks a second question before
    // those files are copied.
    const auto add = [](test::TestApp& t, std::vector<std::string>& inUse, const std::string& name) {
        t.ui.answers = {true, true};
        AddPatch(t.app, inUse, name);
    };
    // The expected names are written from the program's own folder and with backslashes:
    // data/shellpat below the simulator is "..\data\shellpat", while vovevir/date/171201 is plain
    // "date\171201".
    const Case cases[] = {
        {"Backup into a folder of the set", "vovevir/skbackup/data/simpatch",
         [](test::SimulatorFolder& sim, test::TestApp& t, std::vector<std::string>&) {
             sim.write("data/simpatch/x.dat", "simulator's x");
             t.ui.answers = {true, true};
             Backup(t.app);
         },
         "skbackup\\data\\simpatch"},
        {"Add into the date library", "vovevir/date/171201",
         [&](test::SimulatorFolder& sim, test::TestApp& t, std::vector<std::string>& inUse) {
             // The patch's file has the name of the outside one, so a copy through the link would
             // turn "outside" into "patch" and show in the comparison.
             sim.write("vovevir/patches/winter/date/171201/snow.bmp", "patch");
             add(t, inUse, "winter");
         },
         "date\\171201"},
        {"Add into a data folder", "data/shellpat",
         [&](test::SimulatorFolder& sim, test::TestApp& t, std::vector<std::string>& inUse) {
             sim.write("vovevir/patches/aces/shellpat/snow.bmp", "patch");
             add(t, inUse, "aces");
         },
         "..\\data\\shellpat"},
        {"Add into a paint folder", "paint/dr1",
         [&](test::SimulatorFolder& sim, test::TestApp& t, std::vector<std::string>& inUse) {
             sim.write("vovevir/patches/red/paint/dr1/snow.bmp", "patch");
             add(t, inUse, "red");
         },
         "..\\paint\\dr1"},
        {"Remove from the season library and its hour seeds", "vovevir/time/18",
         [&](test::SimulatorFolder& sim, test::TestApp& t, std::vector<std::string>& inUse) {
             sim.write("vovevir/patches/dusk/season/110118/snow.bmp", "patch");
             add(t, inUse, "dusk");
             // Add ran just to get the patch into the list. Its messages are dropped so that the
             // one looked for below has to come from Remove, which finds the hour folder by the
             // last two digits of the season folder: 110118 leads to time/18.
             t.ui.messages.clear();
             t.ui.answers = {true};
             RemovePatch(t.app, inUse, 0);
         },
         "time\\18"},
        {"Restore into a data folder", "data/simpatch",
         [](test::SimulatorFolder& sim, test::TestApp& t, std::vector<std::string>& inUse) {
             sim.write("vovevir/skbackup/data/simpatch/snow.bmp", "backup");
             t.ui.answers = {true};
             Restore(t.app, inUse);
         },
         "..\\data\\simpatch"},
        {"Backup of the music", "vovevir/skbackup/shellsnd",
         [](test::SimulatorFolder& sim, test::TestApp& t, std::vector<std::string>&) {
             sim.write("shellsnd/menu1.wav", "music");
             t.ui.answers = {true, true};
             Backup(t.app);
         },
         "skbackup\\shellsnd"},
    };
    for (const Case& c : cases) {
        test::SimulatorFolder sim;
        test::TestApp t;
        // With 0 here Add would put out its backup reminder as well.
        t.app.prefs.BackupsPerformed = 1;
        std::vector<std::string> inUse;
        const fs::path away = sim.sim().parent_path() / "outside";
        fs::create_directories(away);
        sim.write("../outside/snow.bmp", "outside");
        // Only the parent is made: creating the link fails if something already has its name.
        fs::create_directories((sim.sim() / c.linked).parent_path());
        fs::create_directory_symlink(away, sim.sim() / c.linked);
        const auto before = contentOf(away, sim);

        c.act(sim, t, inUse);
        EXPECT_EQ(contentOf(away, sim), before) << c.what << ": the outside is untouched";
        // A link that was deleted, or swapped for a real folder, would leave the outside untouched
        // too, so this is checked separately.
        EXPECT_TRUE(fs::is_symlink(sim.sim() / c.linked)) << c.what;
        const std::string told = files::LinkLeftAlone(c.told);
        bool named = false;
        for (const std::string& m : t.ui.messages) named = named || m.find(told) != std::string::npos;
        EXPECT_TRUE(named) << c.what << ": " << (t.ui.messages.empty() ? "no message" : t.ui.messages.back());
    }
}

// Two links are stacked: the simulator's data leads to outside/data, and x.dat in there leads to
// outside/x.dat. Add goes through the first and replaces the second, and Remove then puts back the
// bytes that were read through it.
TEST(LinkSafety, AFileLinkIsReplacedAsALinkAndATopFolderLinkIsTheFolder) {
    test::SimulatorFolder sim;
    test::TestApp t;
    t.app.prefs.BackupsPerformed = 1;
    const fs::path away = sim.sim().parent_path() / "outside";
    fs::create_directories(away / "data/simpatch");
    sim.write("../outside/x.dat", "outside x");
    // The whole data folder on another disk, and a file in it that is a link.
    fs::create_directory_symlink(away / "data", sim.sim() / "data");
    fs::create_symlink(away / "x.dat", away / "data/simpatch/x.dat");
    sim.write("vovevir/patches/A/simpatch/x.dat", "patch x");
    sim.write("vovevir/patches/A/simpatch/y.dat", "patch y");
    std::vector<std::string> inUse;
    t.ui.answers = {true};
    AddPatch(t.app, inUse, "A");
    // front() is evaluated only when the check fails, that is when there is a message to show.
    EXPECT_TRUE(t.ui.messages.empty()) << t.ui.messages.front();
    EXPECT_EQ(sim.read("../outside/data/simpatch/y.dat"), "patch y") << "the linked data folder is used";
    EXPECT_FALSE(fs::is_symlink(away / "data/simpatch/x.dat")) << "the link is replaced by the patch's file";
    EXPECT_EQ(sim.read("../outside/x.dat"), "outside x") << "what it led to is untouched";
    t.ui.answers = {true};
    RemovePatch(t.app, inUse, 0);
    EXPECT_TRUE(inUse.empty());
    EXPECT_EQ(sim.read("data/simpatch/x.dat"), "outside x") << "the original, read through the link, is back";
    // y.dat replaced nothing, so taking the patch out deletes it.
    EXPECT_FALSE(sim.exists("data/simpatch/y.dat"));
}

} // namespace
} // namespace vv::patches
#endif
