/*
 * Checks how aircraft names are overridden from two text sources: a pilot names file looked up in
 * several folders, and dated rules that swap one aircraft code for another. Most cases build a
 * SimulatorFolder, put files in it, call the model code with a TestApp and then look at both the
 * app's names state and what is left on disk. The parser and RuleCode are also exercised directly
 * on values in memory. The folder has to exist before the calls, since the model reaches its files
 * by relative paths.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/Fixtures.h"
#include "model/Files.h"
#include "model/NameOverrides.h"
#include "model/Tables.h"
#include "model/TestSupport.h"

using namespace vv;

namespace {

TEST(PilotNames, SearchOrderSkipsEmptyFiles) {
    test::SimulatorFolder sim;
    // The three folders exist, so that a probe's empty file left in one of them would be seen.
    for (const char* folder : {"data/simpatch", "data/shellpat"})
        std::filesystem::create_directories(sim.sim() / folder);
    test::TestApp t;
    FindPilotNamesFile(t.app);
    EXPECT_EQ(t.app.names.PilotNamesFile, "");
    for (const char* place : {"data/simpatch/pnames.dat", "data/shellpat/pnames.dat", "data/pnames.dat"})
        EXPECT_FALSE(sim.exists(place)) << place << " is looked at, not created";
    sim.write("data/simpatch/pnames.dat", ""); // empty: not used, and not left behind
    sim.write("data/pnames.dat", fixtures::PilotNamesFile({{3, "Camel"}}));
    FindPilotNamesFile(t.app);
    EXPECT_EQ(t.app.names.PilotNamesFile, "..\\data\\pnames.dat");
    EXPECT_FALSE(sim.exists("data/simpatch/pnames.dat"));
    EXPECT_FALSE(sim.exists("data/shellpat/pnames.dat"));
    // Now two usable files exist, and the one in shellpat must win over the one in data found a
    // moment ago, so a repeated search may not stop at its earlier result.
    sim.write("data/shellpat/pnames.dat", fixtures::PilotNamesFile({{3, "Pup"}}));
    FindPilotNamesFile(t.app);
    EXPECT_EQ(t.app.names.PilotNamesFile, "..\\data\\shellpat\\pnames.dat");
}

TEST(PilotNames, LoadedNamesAreTrimmedAndShortFilesGiveWhatTheyHold) {
    auto bytes = fixtures::PilotNamesFile({{0, "SPAD VII"}, {42, "Fokker D.VII"}, {200, "late"}});
    const auto names = ParsePilotNames(bytes);
    EXPECT_EQ(TrimmedPilotName(names[0]), "SPAD VII");
    EXPECT_EQ(TrimmedPilotName(names[42]), "Fokker D.VII");
    // The parsed name keeps its full 36-character field; padding goes only in TrimmedPilotName.
    EXPECT_EQ(names[42].size(), 36u);
    // 4220 bytes remain: enough for entry 42, while entry 200 comes back empty instead of failing
    // the parse.
    bytes.resize(100 + 41 * 100 + 20); // cut inside record 100
    const auto cut = ParsePilotNames(bytes);
    EXPECT_EQ(TrimmedPilotName(cut[42]), "Fokker D.VII");
    EXPECT_EQ(cut[200], "");
    EXPECT_EQ(TrimmedPilotName(std::string("\x01\x02", 2)), "");
    const std::vector<std::uint8_t> garbage(37, 0xFF);
    EXPECT_EQ(ParsePilotNames(garbage)[0], "");
}

TEST(PilotNames, AircraftNameUsesTheFileAndSeesItChange) {
    test::SimulatorFolder sim;
    test::TestApp t;
    t.app.DetailSwitch = 1;
    sim.write("data/pnames.dat", fixtures::PilotNamesFile({{5, "Renamed"}}));
    EXPECT_EQ(AircraftNaming(t.app).Name(5), "Renamed");
    sim.write("data/pnames.dat", fixtures::PilotNamesFile({{5, "Renamed again, longer"}}));
    EXPECT_EQ(AircraftNaming(t.app).Name(5), "Renamed again, longer");
}

TEST(NameRules, WhichRuleApplies) {
    const std::vector<std::string> rules = {"", "short", "0A 170101 171231 0b", "1c 170101 171231 05",
                                            "1C 170101 171231 zz", "1C 160101 181231 07"};
    struct Case {
        int code;
        std::int32_t date;
        std::optional<int> result;
    };
    // Codes in rules are hexadecimal: 0A is 10, 0b is 11, 1C is 28. For 28 on 170601 the "zz" rule
    // matches first and ends the search, although the last rule covers that date too; on 160601
    // only the last one fits, giving 7.
    const std::vector<Case> cases = {
        {10, 170101, 11},          // first day of the period, new code in lower case
        {10, 171231, 11},          // last day
        {10, 161231, std::nullopt}, // before
        {10, 180101, std::nullopt}, // after
        {28, 170601, std::nullopt}, // lower-case old code never applies; the first applying rule names nothing
        {28, 160601, 7},
        {300, 170601, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(RuleCode(rules, c.code, c.date), c.result) << c.code << " " << c.date;
}

TEST(NameRules, ChangedCodeIsWrittenIntoTheSaveAndNothingElse) {
    test::SimulatorFolder sim;
    sim.write("data/simpatch/pnamechg.txt", "0A 170101 171231 0B\r\n");
    const std::string save(40, '\x01');
    sim.write("campaign/campgn00.dat", save);
    test::TestApp t;
    LoadNameChanges(t.app);
    ASSERT_EQ(t.app.names.NameChangeRules.size(), 1u);
    // The date becomes 170101, the first day of the rule's period, and CodeOffset selects byte 12
    // of the save.
    DatedEntry e{.Day = 1, .Month = 1, .Year = 1917, .Code = 10, .Name = {}, .CodeOffset = 12};
    EXPECT_TRUE(ApplyNameRules(t.app, e, "..\\campaign\\campgn00.dat"));
    EXPECT_EQ(e.Code, 11);
    std::string expected = save;
    expected[12] = '\x0B';
    EXPECT_EQ(sim.read("campaign/campgn00.dat"), expected);
    // The date is now past the period, and the code is already 11, which no rule lists.
    e.Year = 1918;
    EXPECT_FALSE(ApplyNameRules(t.app, e, "..\\campaign\\campgn00.dat"));

    // Loading again where no rule file exists must clear the rule kept from before.
    test::SimulatorFolder empty;
    empty.write("data/simpatch/other.txt", "");
    LoadNameChanges(t.app);
    EXPECT_TRUE(t.app.names.NameChangeRules.empty());
    EXPECT_TRUE(empty.exists("data/simpatch/pnamechg.txt"));
}

} // namespace
