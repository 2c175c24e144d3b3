// A copy or rewrite cut short by a kill leaves a temporary file of the program's naming beside its
// target. Every folder the program writes is cleaned of them, and none is ever copied, backed up,
// listed as a patch file or installed.

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "model/Leftovers.h"
#include "model/TestSupport.h"
#include "patches/BackupSet.h"
#include "patches/PatchManager.h"

// Ended and living processes are told apart by their ids, as on POSIX systems.
#if !defined(_WIN32)
namespace vv::patches {
namespace {

// The process id of a process that has ended.
std::string endedProcess() {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return std::to_string(child);
}

TEST(Temporaries, EveryFolderTheProgramWritesIsCleaned) {
    test::SimulatorFolder sim;
    const std::string stale = ".snow.bmp.vv" + endedProcess() + "-3.tmp";
    const char* folders[] = {"vovevir",
                             "vovevir/date/171201",
                             "vovevir/season/1101",
                             "vovevir/season3d/1101",
                             "vovevir/time/18",
                             "vovevir/time3d/06",
                             "vovevir/skbackup",
                             "vovevir/skbackup/data",
                             "vovevir/skbackup/data/shellpat",
                             "vovevir/skbackup/shellsnd",
                             "vovevir/skbackup/originals",
                             "vovevir/pilots/campgn00",
                             "paint",
                             "paint/dr1",
                             "shellsnd",
                             "data",
                             "data/shellsnd",
                             "data/simpatch",
                             "data/newtype",
                             "campaign"};
    for (const char* folder : folders) {
        sim.write(std::string(folder) + "/" + stale, "cut");
        sim.write(std::string(folder) + "/snow.bmp", "kept");
    }
    RemoveLeftoverTemporaries();
    for (const char* folder : folders) {
        EXPECT_FALSE(sim.exists(std::string(folder) + "/" + stale)) << folder;
        EXPECT_EQ(sim.read(std::string(folder) + "/snow.bmp"), "kept") << folder;
    }
}

TEST(Temporaries, NoneIsBackedUpInstalledOrTransferred) {
    test::SimulatorFolder sim;
    test::TestApp t;
    // Another run of the program is writing these: they stay, and are nothing to copy.
    const std::string live = ".plane.bmp.vv" + std::to_string(::getppid()) + "-1.tmp";
    sim.write("data/shellpat/plane.bmp", "plane");
    sim.write("data/shellpat/" + live, "half");
    sim.write("data/" + live, "half");
    t.ui.answers = {true};
    ASSERT_TRUE(Backup(t.app));
    EXPECT_EQ(sim.read("vovevir/skbackup/data/shellpat/plane.bmp"), "plane");
    EXPECT_FALSE(sim.exists("vovevir/skbackup/data/shellpat/" + live));
    EXPECT_FALSE(sim.exists("vovevir/skbackup/data/" + live));

    sim.write("vovevir/patches/A/simpatch/x.dat", "x");
    sim.write("vovevir/patches/A/simpatch/" + live, "half");
    sim.write("vovevir/patches/A/date/171201/" + live, "half");
    EXPECT_EQ(DescribePatch("A"),
              (std::vector<std::string>{"date: 0 files in 1 folder of the program's date library",
                                        "simpatch: 1 file into ..\\data\\simpatch"}));
    std::vector<std::string> inUse;
    t.ui.answers = {true};
    AddPatch(t.app, inUse, "A");
    EXPECT_EQ(sim.read("data/simpatch/x.dat"), "x");
    EXPECT_FALSE(sim.exists("data/simpatch/" + live));
    EXPECT_FALSE(sim.exists("vovevir/date/171201/" + live));
    EXPECT_TRUE(sim.exists("data/shellpat/" + live)) << "another process's file is not touched";
}

} // namespace
} // namespace vv::patches
#endif
