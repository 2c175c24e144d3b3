// The file layer around links, huge files, leftovers of cut rewrites and file names that are not
// ASCII.

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "fixtures/Fixtures.h"
#include "model/CampaignSummary.h"
#include "model/Files.h"
#include "model/Leftovers.h"
#include "model/NameOverrides.h"
#include "model/PilotRecords.h"
#include "model/Slots.h"
#include "model/Squadrons.h"
#include "model/TestSupport.h"

namespace fs = std::filesystem;
using namespace vv;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAsan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool underAsan = true;
#else
constexpr bool underAsan = false;
#endif
#else
constexpr bool underAsan = false;
#endif

// A folder beside the simulator folder that the program has no business changing.
fs::path outside(const test::SimulatorFolder& sim) {
    const fs::path dir = sim.sim().parent_path() / "outside";
    fs::create_directories(dir);
    return dir;
}

std::FILE* openFile(const fs::path& p) {
#if defined(_WIN32)
    return ::_wfopen(p.c_str(), L"rb");
#else
    return std::fopen(p.c_str(), "rb");
#endif
}

void writeFile(const fs::path& p, const std::string& content) {
    std::ofstream(p, std::ios::binary) << content;
}

std::string readFile(const fs::path& p) {
    std::string out;
    if (std::FILE* f = openFile(p)) {
        char buf[256];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

bool writable(const fs::path& p) {
    return (fs::status(p).permissions() & fs::perms::owner_write) != fs::perms::none;
}

TEST(FileLinks, ReplacingOrDeletingALinkLeavesItsReadOnlyTargetAlone) {
    if (!test::LinksSupported()) GTEST_SKIP() << "this system makes no symbolic links";
    struct Case {
        const char* what;
        std::function<bool()> act;
        bool replaced; // the link is now a file of its own holding "new"
    };
    const char* link = "..\\data\\simpatch\\plane.bmp";
    const std::vector<Case> cases = {
        {"delete", [&] { return files::Delete(link).ok(); }, false},
        {"copy over", [&] { return files::Copy("new.bmp", link).ok(); }, true},
        {"rewrite", [&] { return files::WriteAtomic(link, std::string_view("new")).ok(); }, true},
        {"reset attributes",
         [&] {
             files::ResetAttributes(files::Resolve(link));
             return true;
         },
         false},
    };
    for (const Case& c : cases) {
        test::SimulatorFolder sim;
        const fs::path target = outside(sim) / "plane.bmp";
        writeFile(target, "outside");
        fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        sim.write("vovevir/new.bmp", "new");
        fs::create_directories(sim.sim() / "data/simpatch");
        fs::create_symlink(target, sim.sim() / "data/simpatch/plane.bmp");

        EXPECT_TRUE(c.act()) << c.what;
        EXPECT_EQ(readFile(target), "outside") << c.what;
        EXPECT_FALSE(writable(target)) << c.what << ": the target's attributes were reset";
        const fs::path entry = sim.sim() / "data/simpatch/plane.bmp";
        if (c.replaced) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry))) << c.what;
            EXPECT_EQ(sim.read("data/simpatch/plane.bmp"), "new") << c.what;
        } else if (std::string(c.what) == "delete") {
            EXPECT_FALSE(fs::exists(fs::symlink_status(entry))) << "the link itself is removed";
        }
    }
}

TEST(FileLinks, EmptyingAFolderNeverEntersALink) {
    if (!test::LinksSupported()) GTEST_SKIP() << "this system makes no symbolic links";
    test::SimulatorFolder sim;
    const fs::path away = outside(sim);
    writeFile(away / "kept.txt", "kept");
    fs::create_directories(away / "career");
    writeFile(away / "career/journal.txt", "elsewhere");

    // A real folder with a file, a link to a file and a link to a folder: all three entries go.
    sim.write("vovevir/pilots/campgn01/journal.txt", "mine");
    fs::create_symlink(away / "kept.txt", sim.program() / "pilots/campgn01/photo.bmp");
    fs::create_symlink(away / "career", sim.program() / "pilots/campgn01/linked");
    EXPECT_TRUE(files::EmptyFolder("pilots\\campgn01"));
    EXPECT_TRUE(fs::is_empty(sim.program() / "pilots/campgn01"));

    // A folder that is itself a link: the link goes, its folder is not entered.
    fs::create_symlink(away / "career", sim.program() / "pilots/campgn02");
    EXPECT_TRUE(files::EmptyFolder("pilots\\campgn02"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(sim.program() / "pilots/campgn02")));

    EXPECT_EQ(readFile(away / "kept.txt"), "kept");
    EXPECT_EQ(readFile(away / "career/journal.txt"), "elsewhere");
}

// Within one operation the way to a folder is looked at once; a folder the operation removes and
// that comes back as a link is looked at again, and nothing is written through it.
TEST(FileLinks, AFolderThatBecomesALinkWithinAnOperationIsNotWrittenThrough) {
    test::SimulatorFolder sim;
    const fs::path away = outside(sim) / "career";
    fs::create_directories(away);
    writeFile(away / "journal.txt", "elsewhere");
    sim.write("vovevir/pilots/campgn01/journal.txt", "here");
    files::OperationScope operation;
    EXPECT_EQ(files::LinkOnTheWay("pilots\\campgn01\\journal.txt"), std::nullopt);
    EXPECT_TRUE(files::WriteAtomic("pilots\\campgn01\\journal.txt", std::string_view("mine")).ok());
    ASSERT_TRUE(files::RemoveTree("pilots\\campgn01").ok());
    if (!test::MakeFolderLink(away, sim.program() / "pilots/campgn01"))
        GTEST_SKIP() << "this system makes no links to folders";
    EXPECT_EQ(files::LinkOnTheWay("pilots\\campgn01\\journal.txt"),
              std::optional<std::string>("pilots\\campgn01"));
    EXPECT_FALSE(files::WriteAtomic("pilots\\campgn01\\journal.txt", std::string_view("mine")).ok());
    EXPECT_FALSE(files::Delete("pilots\\campgn01\\journal.txt").ok());
    EXPECT_EQ(readFile(away / "journal.txt"), "elsewhere");
}

// A campaign folder that is a link to a folder elsewhere (on Windows a reparse point: a symbolic
// link or a junction): nothing is written, copied or removed through it, and whatever removes it
// removes the link alone.
TEST(FileLinks, AFolderLinkIsNeverWrittenThroughOnAnySystem) {
    test::SimulatorFolder sim;
    const fs::path away = outside(sim) / "career";
    fs::create_directories(away);
    writeFile(away / "journal.txt", "elsewhere");
    fs::create_directories(sim.program() / "pilots");
    if (!test::MakeFolderLink(away, sim.program() / "pilots/campgn01"))
        GTEST_SKIP() << "this system makes no links to folders";
    sim.write("vovevir/new.txt", "new");

    EXPECT_EQ(files::EntryType(sim.program() / "pilots/campgn01"), fs::file_type::symlink);
    EXPECT_TRUE(files::IsLink("pilots\\campgn01"));
    EXPECT_EQ(files::LinkOnTheWay("pilots\\campgn01\\journal.txt"), std::optional<std::string>("pilots\\campgn01"));
    EXPECT_FALSE(files::WriteAtomic("pilots\\campgn01\\journal.txt", std::string_view("mine")).ok());
    EXPECT_FALSE(files::WriteLines("pilots\\campgn01\\new.txt", {"mine"}).ok());
    EXPECT_FALSE(files::Copy("new.txt", "pilots\\campgn01\\journal.txt").ok());
    EXPECT_FALSE(files::Delete("pilots\\campgn01\\journal.txt").ok());
    EXPECT_FALSE(files::CreateFolder("pilots\\campgn01\\sub").ok());
    EXPECT_EQ(readFile(away / "journal.txt"), "elsewhere");
    EXPECT_FALSE(fs::exists(away / "new.txt"));
    EXPECT_FALSE(fs::exists(away / "sub"));

    // A copy of the folder around it leaves the link out; removing that folder takes the link only.
    const fs::path copy = sim.sim() / "copy";
    ASSERT_TRUE(files::CopyTreeReal(sim.program() / "pilots", copy).ok());
    EXPECT_TRUE(fs::is_empty(copy));
    const bool removed = files::RemoveTree("pilots").ok();
    EXPECT_EQ(readFile(away / "journal.txt"), "elsewhere");
    // Wine removes a link of the system beneath only from that system: there the folder stays.
    if (!test::UnderWine()) {
        EXPECT_TRUE(removed);
        EXPECT_FALSE(fs::exists(sim.program() / "pilots"));
    }
}

// The tests below that make their faults with fork and resource limits are POSIX's.
#if !defined(_WIN32)
// Runs `body` in a child process whose address space is limited to 1 GB, as on a machine short of
// memory; the child's exit status is the body's result. Under the address sanitizer (whose shadow
// memory cannot live with such a limit) the body runs without the limit: the sanitizer's allocator
// refuses an 8 GB allocation just as hard.
int inSmallMemory(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (!underAsan) {
            const rlimit limit{1ull << 30, 1ull << 30};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        int rc = 99;
        try {
            rc = body();
        } catch (...) {
            rc = 98;
        }
        std::fflush(nullptr);
        ::_exit(rc);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(HugeFiles, ASparseFileOfGigabytesIsRefusedWithAMessageNamingIt) {
    test::SimulatorFolder sim;
    sim.write("campaign/campgn00.dat", "");
    fs::resize_file(sim.sim() / "campaign/campgn00.dat", 8ull << 30); // sparse: takes no disk
    sim.write("data/squadron.dat", "");
    fs::resize_file(sim.sim() / "data/squadron.dat", 8ull << 30);

    EXPECT_EQ(inSmallMemory([] { return files::ReadAll("..\\campaign\\campgn00.dat") ? 1 : 0; }), 0);

    // Listing the campaigns and opening the huge one: told, not crashed.
    const int rc = inSmallMemory([] {
        test::TestApp t;
        LoadCampaignList(t.app);
        if (t.app.campaignList.Entries.size() != 1) return 2;
        if (t.ui.messages.size() != 1 ||
            t.ui.messages[0].find("campgn00.dat is 8589934592 bytes long") == std::string::npos)
            return 3;
        t.ui.messages.clear();
        t.app.CurrentSlot = 0;
        SetCampaignFileNames(t.app);
        RefreshCampaignSummary(t.app);
        if (t.app.CampaignSummary.Loaded) return 4;
        // Each file once, though the refresh reads both several times.
        if (t.ui.messages.size() != 2) return 5;
        const bool named = t.ui.messages[0].find("squadron.dat") != std::string::npos ||
                           t.ui.messages[1].find("squadron.dat") != std::string::npos;
        return named ? 0 : 6;
    });
    EXPECT_EQ(rc, 0);
}

#endif

TEST(HugeFiles, TheRosterFileAndThePilotNamesAreRefusedWithAMessage) {
    test::SimulatorFolder sim;
    for (const char* name : {"data/pilots.dat", "data/pnames.dat"}) {
        sim.write(name, "");
        test::GrowFile(sim.sim() / name, 8ull << 30);
    }
    test::TestApp t;
    ReadPilotsDat(t.app);
    EXPECT_TRUE(t.app.pilotsDat.empty());
    t.app.DetailSwitch = 1;
    t.app.names.PilotNamesFile = "..\\data\\pnames.dat";
    LoadPilotNames(t.app);
    ASSERT_EQ(t.ui.messages.size(), 2u);
    EXPECT_NE(t.ui.messages[0].find("pilots.dat is 8589934592 bytes long"), std::string::npos) << t.ui.messages[0];
    EXPECT_NE(t.ui.messages[1].find("pnames.dat is 8589934592 bytes long"), std::string::npos) << t.ui.messages[1];
}

TEST(HugeFiles, ReadersTakeFilesUpToTheirBound) {
    test::SimulatorFolder sim;
    sim.write("vovevir/a.dat", std::string(100, 'x'));
    EXPECT_EQ(files::ReadAll("a.dat", 100)->size(), 100u);
    EXPECT_FALSE(files::ReadAll("a.dat", 99));
    EXPECT_EQ(files::TooLarge("a.dat", 99), 100u);
    EXPECT_FALSE(files::TooLarge("a.dat", 100));
    EXPECT_FALSE(files::TooLarge("missing.dat", 0));
}

#if !defined(_WIN32)
TEST(Leftovers, StaleTemporariesOfTheProgramsOwnNamingAreRemoved) {
    test::SimulatorFolder sim;
    std::fflush(nullptr);
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const std::string gone = std::to_string(dead);
    const std::string self = std::to_string(::getpid());
    const std::string alive = std::to_string(::getppid());

    const std::vector<std::string> stale = {".campgn00.dat.vv" + gone + "-0.tmp",
                                            ".campgn00.dat.vv" + self + "-7.tmp"};
    const std::vector<std::string> kept = {
        ".campgn00.dat.vv" + alive + "-1.tmp", // another run of the program is writing it
        "campgn00.dat.vv" + gone + "-0.tmp",   // not the program's naming
        ".campgn00.dat.vv" + gone + ".tmp",
        ".campgn00.dat.vv" + gone + "-0.tmpx",
        ".vv" + gone + "-0.tmp",
        "notes.tmp",
        "campgn00.dat",
    };
    for (const std::string& name : stale) sim.write("campaign/" + name, "cut");
    for (const std::string& name : kept) sim.write("campaign/" + name, "keep");
    fs::create_directories(sim.sim() / ("campaign/.folder.vv" + gone + "-0.tmp"));
    fs::create_symlink(outside(sim) / "x", sim.sim() / ("campaign/.link.vv" + gone + "-0.tmp"));

    RemoveLeftoverTemporaries();
    for (const std::string& name : stale) EXPECT_FALSE(sim.exists("campaign/" + name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(sim.exists("campaign/" + name)) << name;
    EXPECT_TRUE(fs::is_directory(sim.sim() / ("campaign/.folder.vv" + gone + "-0.tmp")));
    EXPECT_TRUE(fs::is_symlink(sim.sim() / ("campaign/.link.vv" + gone + "-0.tmp")));

    // A folder the program writes into later is cleaned then.
    sim.write("data/simpatch/.plane.bmp.vv" + gone + "-3.tmp", "cut");
    sim.write("vovevir/pilots/campgn00/.journal.txt.vv" + gone + "-4.tmp", "cut");
    ASSERT_TRUE(files::WriteAtomic("..\\data\\simpatch\\list.txt", std::string_view("x")));
    ASSERT_TRUE(files::Copy("..\\data\\simpatch\\list.txt", "pilots\\campgn00\\list.txt"));
    EXPECT_FALSE(sim.exists("data/simpatch/.plane.bmp.vv" + gone + "-3.tmp"));
    EXPECT_FALSE(sim.exists("vovevir/pilots/campgn00/.journal.txt.vv" + gone + "-4.tmp"));
}
#endif

TEST(ShownNames, SystemNamesAreShownInTheProgramsCodePage) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain\\name.dat", "plain\\name.dat"},
        {"s\xC3\xAFm \xC3\xB1"
         "ame",
         "s\xEFm \xF1"
         "ame"},                  // UTF-8 from the system
        {"\xE2\x82\xAC", "\x80"}, // the euro sign lies in 0x80..0x9F
        {"\xE4\xB8\xAD", "?"},    // not in the code page
        {"\xF0\x9F\x98\x80", "?"},
        {"caf\xE9", "caf\xE9"},           // not UTF-8: already the code page's bytes
        {"\xC0\xAF", "\xC0\xAF"},         // an overlong form is no character
        {"\xED\xA0\x80", "\xED\xA0\x80"}, // nor is a surrogate
        {"\xC3", "\xC3"},                 // cut short
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(files::ShownName(name), shown) << name;
}

// Names the system writes (UTF-8 in the program's strings) reach the disk as those names and come
// back unchanged, on Windows through UTF-16; never through the ANSI code page, which would make a
// second, garbled name ("cafÃ©").
TEST(SystemNames, ANameReachesTheDiskAsItselfAndComesBackUnchanged) {
    test::SimulatorFolder sim;
    for (const std::string name : {"plain.dat", "caf\xC3\xA9.txt", "\xD0\x9F\xD1\x83\xD1\x82\xD1\x8C.dat",
                                   "\xF0\x9F\x98\x80.dat"}) {
        EXPECT_EQ(files::SystemName(files::SystemPath(name)), name);
        ASSERT_TRUE(files::WriteAtomic(name, std::string_view("x")).ok()) << name;
        const std::vector<std::string> listed = files::ListFolder(".", false);
        EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
        EXPECT_EQ(readFile(sim.program() / files::SystemPath(name)), "x") << name;
        EXPECT_EQ(files::ReadLines(name).size(), 0u) << name << ": read back under its own name";
    }
#if defined(_WIN32)
    EXPECT_EQ(files::SystemPath("caf\xC3\xA9").native(), L"caf\u00e9");
    EXPECT_EQ(files::SystemPath("\xF0\x9F\x98\x80").native(), L"\xD83D\xDE00");
    // A name out of a data file holds the code page's bytes: the same name.
    EXPECT_EQ(files::SystemPath("caf\xE9").native(), L"caf\u00e9");
    EXPECT_EQ(files::SystemPath("\x80").native(), L"\u20ac");
#endif
}

// A full path (one a file chooser gives, "C:\\...\\new.dat" on Windows) names that place, also
// for a file that is not there yet.
TEST(SystemNames, AFullPathOfANewFileIsThatPlace) {
    test::SimulatorFolder sim;
    const fs::path where = sim.program() / "maps" / "new.dat";
    fs::create_directories(where.parent_path());
    const std::string full = files::SystemName(where);
    EXPECT_EQ(files::Resolve(full), where);
    ASSERT_TRUE(files::WriteAtomic(full, std::string_view("x")).ok());
    EXPECT_EQ(readFile(where), "x");
    EXPECT_EQ(files::Resolve(files::SystemName(sim.program() / "maps" / ".." / "maps" / "new.dat")), where);
}

} // namespace
