#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "fixtures/Fixtures.h"
#include "model/Files.h"
#include "model/PilotRecords.h"
#include "model/Squadrons.h"
#include "model/TestSupport.h"
#include "uop/UopFiles.h"

using namespace vv;

namespace {

// Squadron tables as ReadSquadronFile gives them, from records.
std::vector<Squadron> tables(const std::vector<fixtures::SquadronRecord>& records) {
    return ReadSquadronFile(fixtures::SquadronFile(records));
}

std::string plainName(int code) {
    return "type" + std::to_string(code);
}

UopOutput build(const std::vector<fixtures::SquadronRecord>& records,
                const std::vector<fixtures::RosterFilePilot>& pilots = {}) {
    return BuildUopFiles(tables(records), ReadPilotsDat(fixtures::PilotsFile(pilots)), plainName);
}

Bytes recordsOf(const Bytes& file) {
    return Bytes(file.begin() + UopHeaderSize, file.end());
}

fixtures::AircraftPeriod flown(int code, int fromYear = 1916, int toYear = 1918) {
    return {.Code = code, .FromYear = fromYear, .ToYear = toYear};
}

TEST(UopParts, PartNumbersByType) {
    const struct {
        int code;
        std::vector<int> parts;
    } cases[] = {
        {0, {0, 1, 3, 4, 7, 8, 9, 10}},
        {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {11, {0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12}},
        {2, {0, 1, 2, 5, 6, 7, 8, 9, 10}},
        {42, {0, 1, 2, 5, 6, 7, 8, 9, 10}},
    };
    for (const auto& c : cases) EXPECT_EQ(UopPartNumbers(c.code), c.parts) << c.code;
}

TEST(UopFiles, EmptyTablesGiveHeadersOnly) {
    const UopOutput out = BuildUopFiles(std::vector<Squadron>(256), {}, plainName);
    const struct {
        const Bytes& file;
        int size;
        int kind;
    } files[] = {{out.Planesq, 5, 1}, {out.Filelist, 4, 1}, {out.Except, 8, 2}};
    for (const auto& f : files) {
        ASSERT_EQ(f.file.size(), UopHeaderSize);
        Bytes expected(UopHeaderSize, 0);
        expected[22] = static_cast<std::uint8_t>(f.size);
        expected[24] = static_cast<std::uint8_t>(f.kind);
        EXPECT_EQ(f.file, expected);
    }
    EXPECT_TRUE(out.Lines.empty());
    // No tables at all (nothing read yet) is the same.
    EXPECT_EQ(BuildUopFiles({}, {}, plainName).Planesq.size(), UopHeaderSize);
}

TEST(UopFiles, SquadronRecordsAndLines) {
    const UopOutput out = build({{.Number = 29, .Name = "No. 29 Squadron", .Aircraft = {flown(10)}}});
    EXPECT_EQ(recordsOf(out.Planesq), (Bytes{0x0A, 0, 0, 0, 0x1D}));
    Bytes filelist, except;
    for (std::uint8_t k = 0; k <= 10; ++k) {
        filelist.insert(filelist.end(), {0x1D, k, 0x0A, 3});
        except.insert(except.end(), {0x1D, k, 0x0A, 3, 0x1D, k, 0x0A, 3});
    }
    EXPECT_EQ(recordsOf(out.Filelist), filelist);
    EXPECT_EQ(recordsOf(out.Except), except);
    EXPECT_EQ(UopRecordCount(out.Filelist), 11);
    ASSERT_EQ(out.Lines.size(), 12u);
    EXPECT_EQ(out.Lines[0], "A0001D    No. 29 Squadron type10");
    EXPECT_EQ(out.Lines[1], "1D000A03");
    EXPECT_EQ(out.Lines[11], "1D0A0A03");

    // Squadron 7 flying type 2: its part 1 line is 07, 0, 1, 02, 03 run together.
    const UopOutput seven = build({{.Number = 7, .Name = "Jasta 7", .Aircraft = {flown(2)}}});
    EXPECT_EQ(seven.Lines[0], "20007    Jasta 7 type2");
    EXPECT_EQ(seven.Lines[2], "07010203");
}

TEST(UopFiles, TwoSquadronsAndARepeatedType) {
    const UopOutput out = build({
        {.Number = 1, .Name = "Jasta 2", .Aircraft = {flown(0), flown(0, 1917, 1917)}},
        {.Number = 2, .Name = "Jasta 3", .Aircraft = {flown(10)}},
    });
    EXPECT_EQ(UopRecordCount(out.Planesq), 2) << "the repeated type gives one record";
    EXPECT_EQ(out.Planesq.size(), 110u);
    EXPECT_EQ(UopRecordCount(out.Filelist), 19);
    EXPECT_EQ(out.Filelist.size(), 100u + 19 * 4);
    EXPECT_EQ(UopRecordCount(out.Except), 19);
    EXPECT_EQ(out.Except.size(), 100u + 19 * 8);
    EXPECT_EQ(out.Lines.size(), 2u + 19);
}

TEST(UopFiles, RosterPilotFliesWhatHisSquadronFlewBetweenTwoTransfers) {
    // Jasta 4 flew the EIII in 1916 and the Albatros DIII in 1917; Jasta 5 the Albatros DIII in
    // 1917 and the Dr1 from 1918. He was with Jasta 4 from March 1916 until his transfer to Jasta 5
    // on 1 June 1917: he flew the EIII and the DIII, never the Pfalz Jasta 4 got after he left. His
    // last transfer has no end in the file, so Jasta 5 adds nothing, not even the Dr1.
    const std::vector<fixtures::SquadronRecord> squadrons = {
        {.Number = 4,
         .Name = "Jasta 4",
         .Aircraft = {flown(0, 1916, 1916),
                      flown(6, 1917, 1917),
                      {.Code = 12, .FromMonth = 7, .FromYear = 1917}}},
        {.Number = 5, .Name = "Jasta 5", .Aircraft = {flown(6, 1917, 1917), flown(10, 1918, 1918)}},
    };
    fixtures::RosterFilePilot pilot{.Number = 9, .LastName = "Weber", .FirstName = "Karl"};
    pilot.OtherLists[0] = {{.Day = 3, .Month = 4, .Year = 1917, .Code = 4}}; // a medal: no squadron
    pilot.OtherLists[1] = {{.Day = 1, .Month = 3, .Year = 1916, .Code = 4},
                           {.Day = 1, .Month = 6, .Year = 1917, .Code = 5}};
    fixtures::RosterFilePilot other{.Number = 10, .LastName = "Krause", .FirstName = "Emil"};
    other.OtherLists[1] = {{.Day = 1, .Month = 1, .Year = 1918, .Code = 5}}; // one transfer: no period

    const UopOutput out = build(squadrons, {other, pilot});
    // Owner 193: the second pilot of the file.
    std::vector<std::string> pilotLines;
    for (const std::string& line : out.Lines)
        if (line.find("    Karl") != std::string::npos || line.find("    Emil") != std::string::npos)
            pilotLines.push_back(line);
    EXPECT_EQ(pilotLines,
              (std::vector<std::string>{"00000C1    Karl Weber type0", "06000C1    Karl Weber type6"}));
    const Bytes planesq = recordsOf(out.Planesq);
    // Jasta 4: 0, 6, 12; Jasta 5: 6, 10; then the pilot's 0 and 6.
    ASSERT_EQ(planesq.size(), 7u * 5);
    EXPECT_EQ(Bytes(planesq.end() - 10, planesq.end()), (Bytes{0, 0, 0, 0, 0xC1, 6, 0, 0, 0, 0xC1}));
    EXPECT_NE(std::find(out.Lines.begin(), out.Lines.end(), "C1000003"), out.Lines.end());
}

TEST(UopFiles, TransfersAreTheThirdListOfAPilotsDatRecord) {
    fixtures::RosterFilePilot pilot{.Number = 3, .Victories = {{.Code = 20}}};
    pilot.OtherLists = {{{{.Code = 5}}, {{.Day = 12, .Month = 8, .Year = 1917, .Code = 64}}, {{.Code = 2}}}};
    const auto read = ReadPilotsDat(fixtures::PilotsFile({pilot}));
    ASSERT_EQ(read.size(), 1u);
    const auto& transfers = SquadronTransfers(read[0]);
    ASSERT_EQ(transfers.size(), 1u);
    EXPECT_EQ(transfers[0].Code, 64);
    EXPECT_EQ(transfers[0].Day, 12);
    EXPECT_EQ(transfers[0].Month, 8);
    EXPECT_EQ(transfers[0].Year, 1917);
}

TEST(UopText, SortedWithoutRegardToCase) {
    std::vector<std::string> list;
    AddSorted(list, {"SPAD XIII", "Fokker Dr1", "sopwith Camel"});
    AddSorted(list, {"Albatros DIII", "fokker Dr1", "\xc9tienne"});
    EXPECT_EQ(list, (std::vector<std::string>{"Albatros DIII", "Fokker Dr1", "fokker Dr1", "sopwith Camel",
                                              "SPAD XIII", "\xc9tienne"}));
}

class UopRead : public ::testing::Test {
protected:
    test::SimulatorFolder folder;
    test::TestApp t;
};

TEST_F(UopRead, LoadsTheTablesCreateNeeds) {
    folder.write("vovevir/skaero.txt", std::string("Fokker Dr1\r\nAlbatros DIII"));
    // The patched squadron file wins over the simulator's own, as for a campaign.
    folder.write("data/squadron.dat", fixtures::SquadronFile({{.Number = 3, .Name = "Old"}}));
    folder.write("data/simpatch/squadron.dat",
                 fixtures::SquadronFile({{.Number = 3, .Name = "Patched", .Aircraft = {flown(6)}}}));
    folder.write("data/pilots.dat", fixtures::PilotsFile({{.Number = 1}, {.Number = 2}}));

    const UopReadResult read = ReadUopSources(t.app);
    EXPECT_EQ(read.SkaeroLines, (std::vector<std::string>{"Fokker Dr1", "Albatros DIII"}));
    EXPECT_TRUE(read.CutShort.empty());
    EXPECT_EQ(t.app.squadrons.Table[3].Name, "Patched");
    EXPECT_EQ(t.app.squadrons.Table[191].Aircraft.size(), 38u) << "the program's own squadrons are set";
    EXPECT_EQ(t.app.pilotsDat.size(), 2u);
    EXPECT_TRUE(t.ui.messages.empty());
}

TEST_F(UopRead, MissingFilesAndFilesThatEndInsideARecord) {
    {
        const UopReadResult read = ReadUopSources(t.app);
        EXPECT_TRUE(read.SkaeroLines.empty());
        EXPECT_TRUE(folder.exists("vovevir/skaero.txt")) << "the probe leaves it, empty";
        EXPECT_TRUE(t.app.pilotsDat.empty());
        EXPECT_EQ(t.ui.messages.size(), 1u) << "the missing squadron file is told";
    }
    std::vector<std::uint8_t> squadrons = fixtures::SquadronFile(
        {{.Number = 1, .Name = "Whole"}, {.Number = 2, .Name = "Cut", .Aircraft = {flown(6)}}});
    squadrons.resize(squadrons.size() - 3);
    folder.write("data/squadron.dat", squadrons);
    std::vector<std::uint8_t> pilots =
        fixtures::PilotsFile({{.Number = 1, .FirstName = "Whole"}, {.Number = 2, .Victories = {{}}}});
    pilots.resize(pilots.size() - 20);
    folder.write("data/pilots.dat", pilots);

    const UopReadResult read = ReadUopSources(t.app);
    EXPECT_EQ(read.CutShort, (std::vector<std::string>{files::NativePath("..\\data\\squadron.dat"),
                                                       files::NativePath("..\\data\\pilots.dat")}));
    EXPECT_EQ(t.app.squadrons.Table[1].Name, "Whole");
    EXPECT_FALSE(t.app.squadrons.Table[2].Present);
    ASSERT_EQ(t.app.pilotsDat.size(), 1u);
    EXPECT_EQ(t.app.pilotsDat[0].FirstName, "Whole");
    EXPECT_EQ(folder.read("data/pilots.dat").size(), pilots.size()) << "nothing is written to the sources";
}

TEST_F(UopRead, CreateWritesTheFilesWithTheTypesNames) {
    folder.write(
        "data/squadron.dat",
        fixtures::SquadronFile({{.Number = 2, .Name = "Jasta 3", .Aircraft = {flown(10), flown(99)}}}));
    folder.write("vovevir/planesq.dat", std::string(500, 'x'));
    ReadUopSources(t.app);

    const UopCreateResult created = CreateUopFiles(t.app);
    EXPECT_TRUE(created.Written) << created.Written.message();
    // Squadron 2's two types with 11 and 9 parts, then the Player's Pilot squadron (191) with its 38
    // types and their 345 parts.
    ASSERT_EQ(created.Lines.size(), 2u + 11 + 9 + 38 + 345);
    EXPECT_EQ(created.Lines[0], "A0002    Jasta 3 Fokker Dr1");
    EXPECT_EQ(created.Lines[12], "630002    Jasta 3 ") << "an unknown type has no name, not the last one's";
    EXPECT_EQ(created.Lines[22], "0000BF    Player's Pilot Fokker EIII");
    EXPECT_EQ(folder.read("vovevir/planesq.dat").size(), 100u + 5 * 40) << "an old file is replaced whole";
    EXPECT_EQ(folder.read("vovevir/filelist.dat").size(), 100u + 4 * 365);
    EXPECT_EQ(folder.read("vovevir/except.dat").size(), 100u + 8 * 365);

    ASSERT_TRUE(SaveUopText({"one", "two"}));
    EXPECT_EQ(folder.read("vovevir/datfiles.txt"), "one\r\ntwo\r\n");
}

TEST_F(UopRead, FilesTooLongToCountAreNotWritten) {
    // 192 squadrons with 51 types each: over 65535 part records.
    for (int s = 0; s <= UopLastSquadron; ++s)
        for (int code = 0; code < 51; ++code)
            t.app.squadrons.Table[static_cast<std::size_t>(s)].Aircraft.push_back({.Code = code});
    folder.write("vovevir/planesq.dat", std::string("old"));

    const UopCreateResult created = CreateUopFiles(t.app);
    EXPECT_EQ(created.TooMany, (std::vector<std::string>{FilelistFile, ExceptFile}));
    EXPECT_EQ(folder.read("vovevir/planesq.dat"), "old") << "the three files go together";
    EXPECT_FALSE(folder.exists("vovevir/filelist.dat"));
    EXPECT_FALSE(created.Lines.empty());
}

TEST_F(UopRead, AnEmptyOrOversizedSourceIsNamedAndNoFileIsWritten) {
    struct Case {
        const char* file;   // below the simulator folder
        std::uint64_t size; // 0: empty; else a file of that many bytes
        const char* told;
    };
    const std::uint64_t tooLarge = (4ull << 20) + 1;
    const Case cases[] = {
        {"data/squadron.dat", 0, "The file ../data/squadron.dat is empty, so it was not read."},
        {"data/squadron.dat", tooLarge,
         "The file ../data/squadron.dat is 4194305 bytes long, far more than a file of its kind can be, so "
         "it was "
         "not read."},
        {"data/pilots.dat", 0, "The file ../data/pilots.dat is empty, so it was not read."},
        {"data/pilots.dat", tooLarge,
         "The file ../data/pilots.dat is 4194305 bytes long, far more than a file of its kind can be, so it "
         "was "
         "not read."},
    };
    for (const Case& c : cases) {
        test::SimulatorFolder sim;
        test::TestApp app;
        sim.write("data/squadron.dat",
                  fixtures::SquadronFile({{.Number = 3, .Name = "J", .Aircraft = {flown(6)}}}));
        sim.write("data/pilots.dat", fixtures::PilotsFile({{.Number = 1}}));
        sim.write(c.file, "");
        if (c.size) std::filesystem::resize_file(sim.sim() / c.file, c.size);
        for (const char* name : {PlanesqFile, FilelistFile, ExceptFile})
            sim.write(std::string("vovevir/") + name, "old");

        const UopReadResult read = ReadUopSources(app.app);
        ASSERT_EQ(read.Refused.size(), 1u) << c.file;
        EXPECT_EQ(read.Refused[0], test::Native(c.told) + UopNotWritten);
        const UopCreateResult created = CreateUopFiles(app.app, read.Unusable);
        EXPECT_EQ(created.Unusable, read.Unusable) << c.file;
        EXPECT_TRUE(created.Lines.empty()) << c.file;
        for (const char* name : {PlanesqFile, FilelistFile, ExceptFile})
            EXPECT_EQ(sim.read(std::string("vovevir/") + name), "old") << c.file << ": " << name;
    }
}

TEST_F(UopRead, AFailureWithTheThirdFileLeavesAllThreeOldOnes) {
    folder.write(
        "data/squadron.dat",
        fixtures::SquadronFile({{.Number = 2, .Name = "Jasta 3", .Aircraft = {flown(10), flown(6)}}}));
    ReadUopSources(t.app);
#if defined(_WIN32)
    for (const bool folderInItsPlace : {true}) {
#else
    for (const bool folderInItsPlace : {false, true}) {
#endif
        for (const char* name : {PlanesqFile, FilelistFile})
            folder.write(std::string("vovevir/") + name, "old");
        std::filesystem::remove_all(folder.program() / ExceptFile);
        if (folderInItsPlace)
            std::filesystem::create_directory(folder.program() / ExceptFile); // cannot be replaced
        else
            folder.write(std::string("vovevir/") + ExceptFile, "old");
        UopCreateResult created;
        {
            // except.dat (8 bytes a record) is the largest of the three by far.
#if !defined(_WIN32)
            std::optional<test::FileSizeLimit> full;
            if (!folderInItsPlace) full.emplace(2000);
#endif
            created = CreateUopFiles(t.app);
        }
        EXPECT_EQ(created.Written.message(), "The file " + UopProgramFile(ExceptFile) +
                                                 " could not be written, so none of the three files was replaced.")
            << folderInItsPlace;
        EXPECT_EQ(folder.read("vovevir/planesq.dat"), "old") << folderInItsPlace;
        EXPECT_EQ(folder.read("vovevir/filelist.dat"), "old") << folderInItsPlace;
        if (!folderInItsPlace) {
            EXPECT_EQ(folder.read("vovevir/except.dat"), "old");
        }
        int entries = 0;
        for (const auto& e : std::filesystem::directory_iterator(folder.program()))
            entries += e.path().filename().string().front() == '.';
        EXPECT_EQ(entries, 0) << "no temporary is left";
    }
}

} // namespace
