#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "model/Checksum.h"
#include "model/Files.h"
#include "model/TestSupport.h"

namespace fs = std::filesystem;
using namespace vv;

namespace {

std::vector<std::uint8_t> bytesOf(std::string_view s) {
    return {s.begin(), s.end()};
}

TEST(Files, ResolvesPathsInAnyLetterCase) {
    test::SimulatorFolder sim;
    sim.write("DATA/SimPatch/Squadron.DAT", "x");
#if defined(_WIN32)
    // The file system itself ignores case: the path stays as written and names the same file.
    EXPECT_TRUE(fs::equivalent(files::Resolve("..\\data\\simpatch\\squadron.dat"),
                               sim.sim() / "DATA/SimPatch/Squadron.DAT"));
#else
    EXPECT_EQ(files::Resolve("..\\data\\simpatch\\squadron.dat"),
              fs::canonical(sim.sim() / "DATA/SimPatch/Squadron.DAT"));
#endif
    EXPECT_EQ(files::Length("../data/SIMPATCH/squadron.dat"), 1u);
    // A file about to be created lands under the existing folder, with the name as written.
    EXPECT_TRUE(files::WriteAtomic("..\\data\\simpatch\\new.txt", std::string_view("n")));
    EXPECT_TRUE(fs::exists(sim.sim() / "DATA/SimPatch/new.txt"));
#if defined(_WIN32)
    EXPECT_EQ(files::NativePath("..\\data\\x.dat"), "..\\data\\x.dat");
#else
    EXPECT_EQ(files::NativePath("..\\data\\x.dat"), "../data/x.dat");
#endif
}

TEST(Files, LineReadingScheme) {
    struct Case {
        std::string content;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {}},                 // LF-only: no lines
        {"a\r\nrest", {"a"}},           // text after the last CR is not a line
        {"\r\n\r\nx\r", {"", "", "x"}}, // empty lines count; a lone CR ends a line
        {"", {}},
    };
    test::SimulatorFolder sim;
    for (const Case& c : cases) {
        EXPECT_EQ(files::SplitLines(bytesOf(c.content)), c.lines) << c.content;
    }
    // A missing file is created empty by the probe and gives no lines.
    EXPECT_TRUE(files::ReadLines("missing.txt").empty());
    EXPECT_TRUE(sim.exists("vovevir/missing.txt"));
    EXPECT_TRUE(files::WriteLines("out.txt", {"one", "", "two"}));
    EXPECT_EQ(sim.read("vovevir/out.txt"), "one\r\n\r\ntwo\r\n");
}

TEST(Files, FirstNumberOfATextFile) {
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"170415\r\n", 170415},
        {"  181111", 181111},
        {"0\r\n", 0},
        {"", 0},
        {"garbage", 0},
        {"99999999999999", 0},
        {"-5\r\n", 0},
        {"12abc", 12},
        {std::string("\x00\xff\x13", 3), 0},
    };
    test::SimulatorFolder sim;
    for (const auto& [content, expected] : cases) {
        sim.write("vovevir/n.txt", content);
        EXPECT_EQ(files::ReadFirstNumber("n.txt"), expected) << content;
    }
}

TEST(Files, ProbeCreatesAndProbeNoTraceLeavesNothing) {
    test::SimulatorFolder sim;
    EXPECT_EQ(files::Probe("p.dat"), 0u);
    EXPECT_TRUE(sim.exists("vovevir/p.dat"));
    EXPECT_EQ(files::ProbeNoTrace("q.dat"), 0u);
    EXPECT_FALSE(sim.exists("vovevir/q.dat"));
    EXPECT_EQ(files::ProbeNoTrace("p.dat"), 0u);
    EXPECT_FALSE(sim.exists("vovevir/p.dat")); // an empty file counts as not there and goes
    sim.write("vovevir/r.dat", "abc");
    EXPECT_EQ(files::ProbeNoTrace("r.dat"), 3u);
}

TEST(Files, AtomicWriteReplacesReadOnlyTargetAndLeavesNoTemporary) {
    test::SimulatorFolder sim;
    sim.write("vovevir/t.txt", "old");
    fs::permissions(sim.program() / "t.txt", fs::perms::owner_read, fs::perm_options::replace);
    EXPECT_TRUE(files::WriteAtomic("t.txt", std::string_view("new content")));
    EXPECT_EQ(sim.read("vovevir/t.txt"), "new content");
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(sim.program())) ++entries;
    EXPECT_EQ(entries, 1);
    // A folder that does not exist: the write fails and says so.
    EXPECT_FALSE(files::WriteAtomic("nofolder\\t.txt", std::string_view("x")));
}

TEST(Files, ASetOfFilesIsReplacedWholeOrNotAtAll) {
    enum class Fault { None, ThirdCannotBeWritten, ThirdCannotBeRenamed };
    struct Case {
        const char* what;
        bool oldFiles;
        Fault fault;
    };
    const Case cases[] = {
        {"new files", false, Fault::None},
        {"old files replaced", true, Fault::None},
#if !defined(_WIN32)
        {"the third too large to write", true, Fault::ThirdCannotBeWritten},
#endif
        {"a folder in the third one's place", true, Fault::ThirdCannotBeRenamed},
        {"a folder in the third one's place, the others new", false, Fault::ThirdCannotBeRenamed},
    };
    const std::string big(20000, 'c');
    for (const Case& c : cases) {
        test::SimulatorFolder sim;
        if (c.oldFiles)
            for (const char* name : {"a.dat", "b.dat", "c.dat"})
                sim.write(std::string("vovevir/") + name, "old");
        if (c.fault == Fault::ThirdCannotBeRenamed) {
            fs::remove(sim.program() / "c.dat");
            fs::create_directory(sim.program() / "c.dat");
        }
        const auto a = bytesOf("new a"), b = bytesOf("new b"), third = bytesOf(big);
        std::string failed;
        bool written = false;
        {
#if !defined(_WIN32)
            std::optional<test::FileSizeLimit> limit;
            if (c.fault == Fault::ThirdCannotBeWritten) limit.emplace(4096);
#endif
            written = files::WriteAtomicSet({{"a.dat", a}, {"b.dat", b}, {"c.dat", third}}, &failed).ok();
        }
        EXPECT_EQ(written, c.fault == Fault::None) << c.what;
        EXPECT_EQ(failed, c.fault == Fault::None ? "" : "c.dat") << c.what;
        if (c.fault == Fault::None) {
            EXPECT_EQ(sim.read("vovevir/a.dat"), "new a") << c.what;
            EXPECT_EQ(sim.read("vovevir/b.dat"), "new b") << c.what;
            EXPECT_TRUE(sim.read("vovevir/c.dat") == big) << c.what;
        } else if (c.oldFiles) {
            EXPECT_EQ(sim.read("vovevir/a.dat"), "old") << c.what;
            EXPECT_EQ(sim.read("vovevir/b.dat"), "old") << c.what;
        } else {
            EXPECT_FALSE(sim.exists("vovevir/a.dat")) << c.what;
            EXPECT_FALSE(sim.exists("vovevir/b.dat")) << c.what;
        }
        // Nothing is left beside them.
        int entries = 0;
        for ([[maybe_unused]] auto& e : fs::directory_iterator(sim.program())) ++entries;
        EXPECT_EQ(entries, c.fault == Fault::ThirdCannotBeRenamed && !c.oldFiles ? 1 : 3) << c.what;
    }
}

TEST(Files, WriteAtChangesOnlyTheNamedBytesOfAnExistingFile) {
    test::SimulatorFolder sim;
    sim.write("vovevir/s.dat", "0123456789");
    const std::uint8_t ab[] = {'A', 'B'};
    EXPECT_TRUE(files::WriteAt("s.dat", 3, ab));
    EXPECT_EQ(sim.read("vovevir/s.dat"), "012AB56789");
    EXPECT_FALSE(files::WriteAt("s.dat", 9, ab)); // would grow the file
    EXPECT_FALSE(files::WriteAt("none.dat", 0, ab));
    EXPECT_EQ(sim.read("vovevir/s.dat"), "012AB56789");
    EXPECT_FALSE(sim.exists("vovevir/none.dat"));
}

TEST(Files, CopyDeleteAndCreateFolder) {
    test::SimulatorFolder sim;
    sim.write("vovevir/a.bmp", "AAA");
    sim.write("vovevir/b.bmp", "B");
    fs::permissions(sim.program() / "b.bmp", fs::perms::owner_read, fs::perm_options::replace);
    EXPECT_TRUE(files::Copy("a.bmp", "b.bmp"));
    EXPECT_EQ(sim.read("vovevir/b.bmp"), "AAA");
    EXPECT_FALSE(files::Copy("missing.bmp", "c.bmp"));
    EXPECT_FALSE(sim.exists("vovevir/c.bmp"));
    EXPECT_TRUE(files::Delete("missing.bmp"));
    EXPECT_TRUE(files::Delete("b.bmp"));
    EXPECT_FALSE(sim.exists("vovevir/b.bmp"));
    EXPECT_TRUE(files::CreateFolder("Date"));
    EXPECT_TRUE(files::CreateFolder("date")); // exists already, in another case
    // One folder, under the first name (a file system that ignores case finds "date" there too).
    std::vector<std::string> dates;
    for (const auto& entry : fs::directory_iterator(sim.program()))
        if (files::EqualsNoCase(entry.path().filename().string(), "date")) dates.push_back(entry.path().filename().string());
    EXPECT_EQ(dates, std::vector<std::string>{"Date"});
    EXPECT_TRUE(fs::is_directory(sim.program() / "Date"));
}

TEST(Files, CopyMakesWholeWritableFilesAndLeavesNothingElse) {
    test::SimulatorFolder sim;
    const std::string big(300 * 1024, 'x'); // more than one chunk of any copy loop
    sim.write("vovevir/src/big.bmp", big);
    sim.write("vovevir/src/ro.bmp", "read-only source");
    fs::permissions(sim.program() / "src/ro.bmp", fs::perms::owner_read, fs::perm_options::replace);
    sim.write("vovevir/dst/old.bmp", "old");
    fs::permissions(sim.program() / "dst/old.bmp", fs::perms::owner_read, fs::perm_options::replace);
    fs::create_directories(sim.program() / "src/folder");

    struct Case {
        const char* from;
        const char* to; // below the program folder, "/" separated
        bool copied;
        std::string content; // of the target afterwards ("" when it must not exist)
    };
    const std::vector<Case> cases = {
        {"src\\big.bmp", "dst/new.bmp", true, big},
        {"src\\ro.bmp", "dst/ro.bmp", true, "read-only source"},
        {"src\\big.bmp", "dst/old.bmp", true, big}, // over a read-only target
        {"src\\ro.bmp", "nofolder/x.bmp", false, ""},
        {"src\\folder", "dst/folder.bmp", false, ""},
        {"src\\missing.bmp", "dst/missing.bmp", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files::Copy(c.from, c.to).ok(), c.copied) << c.from << " -> " << c.to;
        const std::string target = std::string("vovevir/") + c.to;
        if (c.content.empty()) {
            EXPECT_FALSE(sim.exists(target)) << c.to;
            continue;
        }
        EXPECT_EQ(sim.read(target), c.content) << c.to;
        EXPECT_NE(fs::status(sim.sim() / target).permissions() & fs::perms::owner_write, fs::perms::none)
            << c.to;
    }
    // No temporary or half-made file is left beside the targets.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(sim.program() / "dst"))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"new.bmp", "old.bmp", "ro.bmp"}));
}

TEST(Files, PathsFoundAsWrittenOrInAnotherCaseReadTheSame) {
    test::SimulatorFolder sim;
    sim.write("data/Shellpat/Photo.BMP", "photo");
    sim.write("vovevir/date/170401/a.bmp", "a");
    fs::create_directories(sim.program() / "empty");
    struct Case {
        const char* path;
        std::optional<std::string> content;
    };
    const std::vector<Case> cases = {
        {"..\\data\\Shellpat\\Photo.BMP", "photo"}, // as written
        {"..\\DATA\\shellpat\\photo.bmp", "photo"}, // in another case
        {"date\\170401\\..\\170401\\.\\a.bmp", "a"},
        {"..\\vovevir\\date\\170401\\a.bmp", "a"},
        {"date/170401/A.BMP", "a"},
        {"date\\170401\\b.bmp", std::nullopt},
        {"empty", std::nullopt}, // a folder is no file
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto bytes = files::ReadAll(c.path);
        ASSERT_EQ(bytes.has_value(), c.content.has_value()) << c.path;
        if (bytes) {
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *c.content) << c.path;
        }
        const auto length = c.content ? std::optional<std::uint64_t>(c.content->size()) : std::nullopt;
        EXPECT_EQ(files::Length(c.path), length) << c.path;
        // Resolve names the place from the root, whichever way the file operations found it.
        EXPECT_TRUE(files::Resolve(c.path).is_absolute()) << c.path;
    }
    EXPECT_EQ(files::Resolve("date\\170401\\..\\170401\\a.bmp"),
              fs::canonical(sim.program() / "date/170401/a.bmp"));
    EXPECT_TRUE(files::IsFolder("..\\VOVEVIR\\Empty"));
    EXPECT_TRUE(files::Exists("..\\data\\SHELLPAT"));
    EXPECT_FALSE(files::Exists("..\\data\\shellpat\\none.bmp"));
}

TEST(Files, FolderIndexPlacesNamesAsResolveDoes) {
    test::SimulatorFolder sim;
    for (const char* name : {"Plane.BMP", "plane.bmp", "SKY.bmp", "delfile.txt"})
        sim.write(std::string("data/Patch/") + name, name);
    files::FolderIndex index("..\\data\\patch");
    const auto same = [&](const std::string& name) {
        EXPECT_EQ(index.Place(name), files::Resolve("..\\data\\patch\\" + name)) << name;
    };
    for (const char* name : {"Plane.BMP", "plane.bmp", "PLANE.bmp", "sky.BMP", "new.bmp", "DELFILE.TXT"})
        same(name);
    // A file the routine makes is found from then on, in any case, as Resolve would find it.
    sim.write("data/Patch/New.bmp", "new");
    index.Added("New.bmp");
    for (const char* name : {"New.bmp", "new.bmp", "NEW.BMP"}) same(name);
    // Removed behind its back and read again: the index agrees with the folder.
    fs::remove(sim.sim() / "data/Patch/SKY.bmp");
    index.Reload();
    for (const char* name : {"sky.bmp", "SKY.bmp"}) same(name);
    // A folder that is not there places every name as written.
    files::FolderIndex none("..\\data\\nofolder");
    EXPECT_EQ(none.Place("x.bmp"), files::Resolve("..\\data\\nofolder\\x.bmp"));
}

TEST(Files, PlainNamesStayInsideTheirFolder) {
    for (const char* good : {"photo.bmp", "a", "name with blanks.bmp", "..x"})
        EXPECT_TRUE(files::IsPlainName(good)) << good;
    for (const char* bad :
         {"", "..", ".", "..\\x.bmp", "../x", "a\\b", "a/b", "/etc/passwd", "C:x.bmp", "c:\\x"})
        EXPECT_FALSE(files::IsPlainName(bad)) << bad;
}

// The hash is taken a word at a time with the last word overlapping: names of every length around
// a word must hash alike in any case, and apart where a byte differs.
TEST(Files, NamesEqualWithoutRegardToCaseHashAlike) {
    const std::string base = "..\\Data\\SimPatch\\Shared123.DAT";
    for (std::size_t length = 0; length <= base.size(); ++length) {
        const std::string name = base.substr(0, length);
        EXPECT_EQ(files::HashNoCase(name), files::HashNoCase(files::LowerAscii(name))) << name;
        if (length == 0) continue;
        for (std::size_t at : {std::size_t{0}, length / 2, length - 1}) {
            std::string other = name;
            other[at] = other[at] == '#' ? '%' : '#';
            EXPECT_NE(files::HashNoCase(name), files::HashNoCase(other)) << name << " at " << at;
        }
        EXPECT_NE(files::HashNoCase(name), files::HashNoCase(name + "x")) << name;
    }
    // Only ASCII letters are folded, as EqualsNoCase folds them: '@' and '`', '[' and '{' stay apart.
    EXPECT_NE(files::HashNoCase("@["), files::HashNoCase("`{"));
    EXPECT_EQ(files::HashNoCase("AZaz"), files::HashNoCase("azAZ"));
}

TEST(Files, ByteViewNeverReadsPastTheEnd) {
    const std::uint8_t data[] = {0x34, 0x12, 0x78, 0x56, 'a', 'b'};
    const ByteView v(data);
    EXPECT_EQ(v.u16(0), 0x1234);
    EXPECT_EQ(v.u32(0), 0x56781234u);
    EXPECT_EQ(v.text(4, 2), "ab");
    EXPECT_FALSE(v.u32(3));
    EXPECT_FALSE(v.u8(6));
    EXPECT_FALSE(v.text(5, 2));
    EXPECT_FALSE(v.u16(~std::uint64_t{0}));
    EXPECT_EQ(CutAt(std::string("SMITH*****", 10), "*"), "SMITH");
    EXPECT_EQ(CutAt(std::string("Jasta 11\0xx", 11), std::string_view("\0*", 2)), "Jasta 11");
    EXPECT_EQ(CutAt("no end", "*"), "no end");
}

} // namespace

namespace {

std::string text(const std::optional<Bytes>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

// Within one operation a file is read once and a folder listed once; what the program changes
// through the file layer is seen at once, whichever spelling of the path it used.
TEST(Files, AnOperationSeesItsOwnChangesAndOnlyThose) {
    test::SimulatorFolder sim;
    sim.write("Campaign/CAMPGN00.dat", "first");
    files::OperationScope operation;
    const char* save = "..\\campaign\\campgn00.dat";
    EXPECT_EQ(text(files::ReadAll(save)), "first");
    sim.write("Campaign/CAMPGN00.dat", "other"); // changed behind the program's back: not seen
    EXPECT_EQ(text(files::ReadAll(save)), "first");

    files::OperationScope nested; // inner scopes share the outer one's memory
    EXPECT_TRUE(files::WriteAt("..\\CAMPAIGN\\Campgn00.DAT", 0, bytesOf("F")));
    EXPECT_EQ(text(files::ReadAll(save)), "Fther") << "a write in place, under another spelling";
    EXPECT_TRUE(files::WriteAtomic("..\\campaign\\campgn00.dat", std::string_view("rewritten")));
    EXPECT_EQ(text(files::ReadAll(save)), "rewritten");
    sim.write("Campaign/backup00.dat", "backup");
    EXPECT_TRUE(files::Copy("..\\campaign\\backup00.dat", save));
    EXPECT_EQ(text(files::ReadAll(save)), "backup");
    EXPECT_TRUE(files::Delete(save));
    EXPECT_EQ(text(files::ReadAll(save)), "<none>");

    // A name looked for and missed is found once the program has made it, in another case too.
    EXPECT_EQ(files::ProbeNoTrace("..\\data\\simpatch\\pnames.dat"), 0u);
    EXPECT_TRUE(files::CreateFolder("..\\Data"));
    EXPECT_TRUE(files::CreateFolder("..\\Data\\SimPatch"));
    EXPECT_TRUE(files::WriteAtomic("..\\DATA\\SIMPATCH\\PNAMES.DAT", std::string_view("names")));
    EXPECT_EQ(files::ProbeNoTrace("..\\data\\simpatch\\pnames.dat"), 5u);
    EXPECT_EQ(text(files::ReadAll("..\\data\\simpatch\\pnames.dat")), "names");

    // The folder's listing, read once for the misses above, follows every change made through
    // the layer, under any spelling: made, then removed, then made again.
    EXPECT_FALSE(files::Exists("..\\data\\simpatch\\extra.dat"));
    EXPECT_TRUE(files::Copy("..\\data\\simpatch\\pnames.dat", "..\\data\\simpatch\\Extra.Dat"));
    EXPECT_EQ(files::Length("..\\DATA\\SIMPATCH\\EXTRA.DAT"), 5u);
    EXPECT_TRUE(files::Delete("..\\data\\simpatch\\EXTRA.dat"));
    EXPECT_FALSE(files::Exists("..\\data\\simpatch\\extra.dat"));
    EXPECT_FALSE(fs::exists(sim.sim() / "DATA/SimPatch/Extra.Dat"));
    EXPECT_TRUE(files::WriteAtomic("..\\data\\simpatch\\EXTRA.DAT", std::string_view("again")));
    EXPECT_EQ(text(files::ReadAll("..\\data\\simpatch\\extra.dat")), "again");
}

// Within an operation the layer answers names it has listed or folders it knows are missing
// without looking again; every change the operation makes keeps those answers true.
TEST(Files, AnOperationsKnownFoldersAndMissingNamesFollowItsChanges) {
    test::SimulatorFolder sim;
    sim.write("data/SimPatch/Old.dat", "old");
    files::OperationScope operation;
    // A folder listed for a missing name, and a folder that is not there at all.
    EXPECT_FALSE(files::Exists("..\\data\\simpatch\\new.dat"));
    EXPECT_FALSE(files::Exists("skbackup\\data\\simpatch\\new.dat"));
    EXPECT_EQ(files::Length("..\\data\\simpatch\\OLD.DAT"), 3u) << "the listed entry in another case";
    const fs::path inSimPatch = fs::canonical(sim.sim() / "data/SimPatch") / "new.dat";
#if defined(_WIN32)
    // No letter case is matched there: the file system finds "SimPatch" for "simpatch" itself.
    EXPECT_TRUE(files::EqualsNoCase(files::SystemName(files::Resolve("..\\data\\simpatch\\new.dat")),
                                    files::SystemName(inSimPatch)));
#else
    EXPECT_EQ(files::Resolve("..\\data\\simpatch\\new.dat"), inSimPatch);
#endif

    EXPECT_TRUE(files::Copy("..\\data\\simpatch\\old.dat", "..\\data\\simpatch\\New.dat"));
    EXPECT_EQ(files::Length("..\\data\\simpatch\\new.dat"), 3u);
    EXPECT_TRUE(files::CreateFolder("skbackup"));
    EXPECT_TRUE(files::CreateFolder("skbackup\\data"));
    EXPECT_TRUE(files::CreateFolder("skbackup\\data\\SimPatch"));
    EXPECT_TRUE(files::Copy("..\\data\\simpatch\\old.dat", "skbackup\\data\\SimPatch\\New.dat"));
    EXPECT_EQ(files::Length("skbackup\\data\\simpatch\\NEW.DAT"), 3u) << "in the folder made since";
    EXPECT_TRUE(files::Delete("skbackup\\data\\simpatch\\new.dat"));
    EXPECT_FALSE(files::Exists("skbackup\\data\\SimPatch\\New.dat"));
    EXPECT_FALSE(sim.exists("vovevir/skbackup/data/SimPatch/New.dat"));

    // A folder removed and made again by the operation: what was in it is gone, then found again.
    EXPECT_TRUE(files::RemoveFolder("skbackup\\data\\simpatch"));
    EXPECT_FALSE(files::IsFolder("skbackup\\data\\simpatch"));
    EXPECT_FALSE(files::Copy("..\\data\\simpatch\\old.dat", "skbackup\\data\\simpatch\\x.dat"));
    EXPECT_TRUE(files::CreateFolder("skbackup\\data\\simpatch"));
    EXPECT_TRUE(files::Copy("..\\data\\simpatch\\old.dat", "skbackup\\data\\simpatch\\x.dat"));
    EXPECT_EQ(files::Length("skbackup\\data\\SIMPATCH\\x.dat"), 3u);

    // Delete takes a file as written or in another case, leaves a missing one and refuses a folder.
    EXPECT_TRUE(files::Delete("..\\data\\simpatch\\NEW.DAT"));
    EXPECT_FALSE(sim.exists("data/SimPatch/New.dat"));
    EXPECT_TRUE(files::Delete("..\\data\\simpatch\\new.dat"));
    EXPECT_FALSE(files::Delete("skbackup\\data"));
    EXPECT_TRUE(files::IsFolder("skbackup\\data"));
}

TEST(Files, TheChecksumOfBytesInPiecesIsTheChecksumOfTheWhole) {
    std::vector<std::uint8_t> bytes(70000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + (i >> 9));
    for (const std::size_t length : {0, 1, 31, 32, 33, 64, 1000, 65543, 70000}) {
        const std::span<const std::uint8_t> whole(bytes.data(), length);
        for (const std::size_t piece : {1, 7, 32, 33, 4096, 70000}) {
            ChecksumStream sum;
            for (std::size_t at = 0; at < length; at += piece) sum.add(whole.subspan(at, std::min(piece, length - at)));
            EXPECT_EQ(sum.finish(), ContentChecksum(whole)) << length << " bytes in pieces of " << piece;
        }
    }
    EXPECT_NE(ContentChecksum(std::span(bytes.data(), 64)), ContentChecksum(std::span(bytes.data() + 1, 64)));
}

TEST(Files, BytesCompareByLengthThenEveryByte) {
    test::SimulatorFolder sim;
    std::string big(200 * 1024, 'b'); // more than one piece of the comparison
    sim.write("vovevir/big.dat", big);
    big[150 * 1024] = 'c';
    sim.write("vovevir/big2.dat", big);
    sim.write("vovevir/BIG3.dat", big);
    sim.write("vovevir/a.dat", "abc");
    sim.write("vovevir/a2.dat", "abc");
    sim.write("vovevir/b.dat", "abd");
    sim.write("vovevir/long.dat", "abcd");
    sim.write("vovevir/empty.dat", "");
    sim.write("vovevir/empty2.dat", "");
    fs::create_directories(sim.program() / "folder");
    const std::pair<const char*, const char*> same[] = {
        {"a.dat", "a2.dat"}, {"big2.dat", "big3.dat"}, {"empty.dat", "empty2.dat"}};
    const std::pair<const char*, const char*> different[] = {
        {"a.dat", "b.dat"},  {"a.dat", "long.dat"},    {"big.dat", "big2.dat"},
        {"a.dat", "none"},   {"none", "none"},         {"folder", "folder"},
        {"empty.dat", "folder"}};
    for (const auto& [a, b] : same) EXPECT_TRUE(files::SameBytes(a, b)) << a << " " << b;
    for (const auto& [a, b] : different) {
        EXPECT_FALSE(files::SameBytes(a, b)) << a << " " << b;
        EXPECT_FALSE(files::SameBytes(b, a)) << b << " " << a;
    }
    EXPECT_TRUE(files::HoldsBytes("big3.dat", bytesOf(big)));
    EXPECT_TRUE(files::HoldsBytes("empty.dat", {}));
    EXPECT_FALSE(files::HoldsBytes("big.dat", bytesOf(big)));
    EXPECT_FALSE(files::HoldsBytes("a.dat", bytesOf("ab")));
    EXPECT_FALSE(files::HoldsBytes("folder", {}));
    EXPECT_FALSE(files::HoldsBytes("none", {}));
}

TEST(Files, OutsideAnOperationEveryReadIsFresh) {
    test::SimulatorFolder sim;
    sim.write("campaign/campgn00.dat", "first");
    {
        files::OperationScope operation;
        EXPECT_EQ(text(files::ReadAll("..\\campaign\\campgn00.dat")), "first");
    }
    sim.write("campaign/campgn00.dat", "second");
    EXPECT_EQ(text(files::ReadAll("..\\campaign\\campgn00.dat")), "second");
    files::OperationScope next;
    EXPECT_EQ(text(files::ReadAll("..\\campaign\\campgn00.dat")), "second")
        << "a new operation starts afresh";
}

} // namespace

namespace {

class YieldCounter : public SilentFeedback {
public:
    int yields = 0;
    void Yield() override { ++yields; }
};

// A large file is copied in pieces with the window's events run between them; the pieces join up
// to the same bytes.
TEST(Files, LargeCopiesYieldBetweenPiecesAndKeepEveryByte) {
    test::SimulatorFolder sim;
    std::vector<std::uint8_t> content((std::size_t{17} << 20) + 12345);
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<std::uint8_t>(i * 31 + (i >> 16));
    sim.write("data/big.bmp", content);
    YieldCounter ui;
    files::Copied told;
    ASSERT_TRUE(files::Copy("..\\data\\big.bmp", "..\\data\\copy.bmp", &ui, &told));
    EXPECT_EQ(ui.yields, 2) << "after each whole 8 MB piece";
    EXPECT_EQ(told.size, content.size());
    EXPECT_EQ(told.sum, ContentChecksum(content)) << "the checksum of what passed, piece by piece";
    ASSERT_TRUE(told.source && told.placed);
    // The placed file's identity is taken once it has its name: a look at it afterwards sees the same.
    EXPECT_EQ(told.source, files::IdentityOf("..\\data\\big.bmp"));
    EXPECT_EQ(told.placed, files::IdentityOf("..\\data\\copy.bmp"));
    const std::string copied = sim.read("data/copy.bmp");
    EXPECT_TRUE(copied.size() == content.size() &&
                std::equal(content.begin(), content.end(), copied.begin(),
                           [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
}

} // namespace
