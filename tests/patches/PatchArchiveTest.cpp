// Patches from archives: good .zip and .7z files become available patches that Add installs, and
// every bad one is refused with nothing written.

#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>
#if defined(_WIN32)
#undef Yield // windows.h's, which archive.h brings in there
#endif

#include <filesystem>
#include <set>

#include "model/TestSupport.h"
#include "patches/PatchArchive.h"
#include "patches/PatchManager.h"

namespace vv::patches {
namespace {

namespace fs = std::filesystem;
using test::SimulatorFolder;
using test::TestApp;

struct Item {
    std::string name;
    std::string content;
    unsigned type = AE_IFREG;
    std::string link; // for AE_IFLNK
};

enum class Format { Zip, SevenZip };

// Writes an archive of `items` at `file`.
void writeArchive(const fs::path& file, Format format, const std::vector<Item>& items) {
    // The ASSERT_ macros return from the function they stand in, which must be void for that; a
    // failure here ends this helper, not the test that called it.
    archive* a = archive_write_new();
    ASSERT_NE(a, nullptr);
    if (format == Format::Zip)
        archive_write_set_format_zip(a);
    else
        archive_write_set_format_7zip(a);
    ASSERT_EQ(archive_write_open_filename(a, file.string().c_str()), ARCHIVE_OK) << archive_error_string(a);
    for (const Item& item : items) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, item.name.c_str());
        archive_entry_set_filetype(e, item.type);
        archive_entry_set_perm(e, item.type == AE_IFDIR ? 0755 : 0644);
        if (item.type == AE_IFLNK) archive_entry_set_symlink(e, item.link.c_str());
        // The size belongs in the entry before its header is written. Folders and links carry no
        // data here, so theirs is 0.
        archive_entry_set_size(e, item.type == AE_IFREG ? static_cast<la_int64_t>(item.content.size()) : 0);
        ASSERT_EQ(archive_write_header(a, e), ARCHIVE_OK) << item.name << ": " << archive_error_string(a);
        if (item.type == AE_IFREG && !item.content.empty()) {
            ASSERT_EQ(archive_write_data(a, item.content.data(), item.content.size()),
                      static_cast<la_ssize_t>(item.content.size()));
        }
        archive_entry_free(e);
    }
    // Closing writes what is still outstanding, such as the zip's central directory at the end of
    // the file, so the archive is not complete before this has succeeded.
    ASSERT_EQ(archive_write_close(a), ARCHIVE_OK);
    archive_write_free(a);
}

// Every file and folder below `root`, relative.
std::set<std::string> tree(const fs::path& root) {
    // Folders are listed as well, so an empty one left behind shows. generic_string gives forward
    // slashes on Windows too, which the erase of "vovevir/patches" further down relies on.
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(root))
        names.insert(fs::relative(e.path(), root).generic_string());
    return names;
}

// Takes an archive the whole way: unpack it into the store, find it among the available patches,
// add it, and read its files in the simulator. The last step unpacks it again as "roundels", which
// must count as a name already taken although the case differs.
TEST(PatchArchive, GoodArchivesWithOrWithoutATopFolderBecomePatchesThatAddInstalls) {
    struct Case {
        const char* what;
        Format format;
        std::vector<Item> items;
    };
    const Case cases[] = {
        {"zip", Format::Zip, {{"simpatch/x.dat", "x"}, {"shellpat/y.bmp", "y"}}},
        {"zip in a top folder",
         Format::Zip,
         {{"mine/", "", AE_IFDIR}, {"mine/simpatch/x.dat", "x"}, {"mine/shellpat/y.bmp", "y"}}},
        {"7z", Format::SevenZip, {{"simpatch/x.dat", "x"}, {"shellpat/y.bmp", "y"}}},
        {"7z in a top folder", Format::SevenZip, {{"Mine/SIMPATCH/x.dat", "x"}, {"Mine/shellpat/y.bmp", "y"}}},
    };
    for (const Case& c : cases) {
        SimulatorFolder sim;
        TestApp t;
        t.app.prefs.BackupsPerformed = 1;
        // The folder exists in lower case, so the archive's SIMPATCH has to go into it; otherwise
        // data/simpatch/x.dat would be missing where the file system tells case apart. No shellpat
        // is made here, so Add has to create that one.
        fs::create_directories(sim.sim() / "data" / "simpatch"); // the simulator's, as it writes it
        const fs::path file = sim.sim() / (std::string("Roundels.") + (c.format == Format::Zip ? "zip" : "7z"));
        writeArchive(file, c.format, c.items);
        EXPECT_EQ(ArchivePatchName(file), "Roundels");
        const UnpackOutcome outcome = UnpackPatchArchive(vovevir_open_archive, file, "Roundels");
        ASSERT_EQ(outcome.state, UnpackOutcome::State::Unpacked) << c.what << ": " << outcome.message;
        // The list must hold just the name handed to the unpacking: "mine", the folder inside some
        // of the archives, must not become a patch of its own.
        EXPECT_EQ(LoadPatchLists().Available, std::vector<std::string>{"Roundels"}) << c.what;
        std::vector<std::string> inUse;
        t.ui.answers = {true};
        AddPatch(t.app, inUse, "Roundels");
        EXPECT_EQ(sim.read("data/simpatch/x.dat"), "x") << c.what;
        EXPECT_EQ(sim.read("data/shellpat/y.bmp"), "y") << c.what;

        // The same name again is not overwritten.
        EXPECT_EQ(UnpackPatchArchive(vovevir_open_archive, file, "roundels").state, UnpackOutcome::State::NameTaken) << c.what;
    }
}

// Some archives start with a good entry and have the bad one second. Comparing the folder trees
// shows that the good one was not left behind either.
TEST(PatchArchive, BadArchivesAreRefusedNamingTheEntryAndWriteNothing) {
    // This is 41,943,040 bytes. An archive smaller than about 41 kilobytes therefore grows more
    // than 1000 times when unpacked, and a run of zeros packs far below that.
    const std::string zeros(40u << 20, '\0'); // packs to a few kilobytes: a bomb
    struct Case {
        const char* what;
        Format format;
        std::vector<Item> items;
        std::string named; // in the message
        std::size_t cutTo = 0; // the archive's file cut to this many bytes
    };
    const Case cases[] = {
        {"a climbing entry", Format::Zip, {{"simpatch/x.dat", "x"}, {"../../data/simpatch/x.dat", "evil"}}, "../../data"},
        {"a climbing entry inside", Format::SevenZip, {{"simpatch/../../x.dat", "evil"}}, "simpatch/../../x.dat"},
        {"an absolute name", Format::Zip, {{"/etc/evil.dat", "evil"}}, "/etc/evil.dat"},
        {"a drive", Format::Zip, {{"C:/evil.dat", "evil"}}, "C:/evil.dat"},
        {"a link", Format::Zip, {{"simpatch/x.dat", "x"}, {"simpatch/link.dat", "", AE_IFLNK, "/etc/passwd"}}, "link.dat"},
        {"a bomb", Format::SevenZip, {{"simpatch/x.dat", "x"}, {"simpatch/zeros.dat", zeros}}, "1000 times"},
        {"a cut file", Format::Zip, {{"simpatch/x.dat", std::string(5000, 'x')}, {"simpatch/y.dat", "y"}}, "damaged", 300},
        {"a cut 7z", Format::SevenZip, {{"simpatch/x.dat", std::string(5000, 'x')}}, "damaged", 40},
        {"no archive", Format::Zip, {}, "damaged", 10},
    };
    for (const Case& c : cases) {
        SimulatorFolder sim;
        TestApp t;
        // The 7z cases get this name too, and the message must still name what is inside them, so
        // the format has to be found from the bytes and not from the extension.
        const fs::path file = sim.sim() / "bad.zip";
        writeArchive(file, c.format, c.items);
        if (c.cutTo) fs::resize_file(file, c.cutTo);
        const std::set<std::string> before = tree(sim.sim());
        const UnpackOutcome outcome = UnpackPatchArchive(vovevir_open_archive, file, "bad");
        EXPECT_EQ(outcome.state, UnpackOutcome::State::Refused) << c.what;
        EXPECT_NE(outcome.message.find(c.named), std::string::npos) << c.what << ": " << outcome.message;
        EXPECT_NE(outcome.message.find("Nothing of it was written"), std::string::npos) << c.what;
        std::set<std::string> after = tree(sim.sim());
        // Just the folder's own name is dropped, and erasing a name that is missing does nothing;
        // a file or folder left below it would still make the trees differ.
        after.erase("vovevir/patches"); // the store may be made, empty
        EXPECT_EQ(after, before) << c.what;
    }
}

} // namespace
} // namespace vv::patches
