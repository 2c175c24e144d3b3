/*
 * Covers three parts of a program start: parsing the arguments, judging whether a folder is the
 * simulator's, and laying shipped files into the program folder inside it. The argument cases
 * touch no disk, while the other two build real directory trees beside the fixture's folder with
 * put and read results back with contentOf. The last test prepares the same tree twice, so its
 * second half depends on what the first run left there.
 */
#include "app/ProgramFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "model/TestSupport.h"

namespace fs = std::filesystem;

namespace vv::app {
namespace {

// An ofstream does not create folders, so the parents come first. The stream is a temporary, which
// closes the file by the end of the statement, ready to be read.
void put(const fs::path& p, const std::string& content) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

// A file that cannot be opened gives an empty string, so only the comparison with expected text
// reveals it.
std::string contentOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CommandLine, OptionsAndMistakes) {
    struct Case {
        std::vector<std::string> args;
        bool help, version;
        std::string simulator, error;
    } cases[] = {
        {{}, false, false, "", ""},
        {{"--help"}, true, false, "", ""},
        {{"--version"}, false, true, "", ""},
        {{"--simulator", "/games/sky"}, false, false, "/games/sky", ""},
        {{"--simulator=/games/sky"}, false, false, "/games/sky", ""},
        {{"--simulator"}, false, false, "", "--simulator needs the simulator's folder"},
        {{"--simulator", ""}, false, false, "", "--simulator needs the simulator's folder"},
        {{"--fly"}, false, false, "", "unknown option --fly"},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.help, c.help);
        EXPECT_EQ(line.version, c.version);
        EXPECT_EQ(line.simulator.value_or(""), c.simulator);
        EXPECT_EQ(line.error, c.error);
    }
}

TEST(ProgramFolder, SimulatorFolderIsRecognisedInAnyLetterCase) {
    test::SimulatorFolder f;
    const fs::path root = f.sim().parent_path();
    fs::create_directories(root / "a" / "DATA");
    fs::create_directories(root / "b" / "Campaign");
    fs::create_directories(root / "c" / "music");
    // Only a directory counts: d has the right name but as a plain file, so it is refused in the
    // same words as c.
    put(root / "d" / "data", "a file, not a folder");
    EXPECT_EQ(CheckSimulatorFolder(root / "a"), "");
    EXPECT_EQ(CheckSimulatorFolder(root / "b"), "");
    EXPECT_NE(CheckSimulatorFolder(root / "c").find("does not look like a Skyreach folder"), std::string::npos);
    EXPECT_NE(CheckSimulatorFolder(root / "d").find("does not look like a Skyreach folder"), std::string::npos);
    EXPECT_NE(CheckSimulatorFolder(root / "none").find("is not a folder"), std::string::npos);
}

TEST(ProgramFolder, LaysInWhatIsMissingAndKeepsThePlayersFiles) {
    if (!test::LinksSupported()) GTEST_SKIP() << "this system makes no symbolic links";
    test::SimulatorFolder f;
    const fs::path root = f.sim().parent_path();
    const fs::path resources = root / "share";
    put(resources / "help.txt", "shipped help");
    put(resources / "main.bmp", "BM shipped");
    put(resources / "squads" / "caption.txt", "shipped caption");
    const fs::path sim = root / "sky";
    fs::create_directories(sim / "data");
    put(sim / "Vovevir" / "HELP.TXT", "the player's help");
    // A folder of the player's that is a link to somewhere else is never written through.
    fs::create_directories(root / "elsewhere");
    // squads/caption.txt would land in elsewhere if this link were followed.
    fs::create_directory_symlink(root / "elsewhere", sim / "Vovevir" / "Squads");

    const Prepared first = PrepareProgramFolder(sim, resources);
    EXPECT_TRUE(first.made) << first.made.message();
    EXPECT_EQ(first.programFolder, sim / "Vovevir");
    // help.txt is already there as HELP.TXT and the caption's folder is a link, which leaves one
    // file to lay in.
    EXPECT_EQ(first.laidIn, std::vector<std::string>{"main.bmp"});
    EXPECT_EQ(contentOf(sim / "Vovevir" / "HELP.TXT"), "the player's help");
    EXPECT_FALSE(fs::exists(sim / "Vovevir" / "help.txt"));
    EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
    EXPECT_FALSE(fs::exists(sim / "vovevir")); // no second program folder beside "Vovevir"

    // A second start changes nothing the player changed.
    put(sim / "Vovevir" / "main.bmp", "the player's picture");
    // main.bmp now differs from the shipped one, so presence must decide, not content.
    const Prepared second = PrepareProgramFolder(sim, resources);
    EXPECT_TRUE(second.laidIn.empty());
    EXPECT_EQ(contentOf(sim / "Vovevir" / "main.bmp"), "the player's picture");
}

} // namespace
} // namespace vv::app
