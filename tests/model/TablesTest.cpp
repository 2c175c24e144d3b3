#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "fixtures/Fixtures.h"
#include "model/AppState.h"
#include "model/NameOverrides.h"
#include "model/Tables.h"
#include "model/TestSupport.h"

using namespace vv;

namespace {

// The aircraft table's edges: each side's first and last type, the placeholders, and nothing past
// code 42.
TEST(Tables, AircraftByCodeAndByHex) {
    struct Case {
        int code;
        const char* hex;
        const char* name;
        int side;
    };
    const Case cases[] = {
        {0, "00", "Fokker EIII", 0},        {10, "0a", "Fokker Dr1", 0},
        {14, "0e", "[enemy fighter]", 0},   {18, "12", "[german balloon]", 0},
        {19, "13", "Morane Saulnier 'N'", 1}, {22, "16", "[enemy bomber]", 1},
        {36, "24", "Sopwith Camel", 1},     {41, "29", "[allied balloon]", 1},
        {42, "2a", "Bristol Fighter", 1},
    };
    NameValues noFile; // no pilot-names file: the names come from the table
    for (const Case& c : cases) {
        EXPECT_EQ(AircraftName(c.code, noFile), c.name) << c.code;
        ASSERT_TRUE(BuiltinAircraft(c.code)) << c.code;
        EXPECT_EQ(BuiltinAircraft(c.code)->Side, c.side) << c.code;
        EXPECT_EQ(AircraftCodeFromHex(c.hex), c.code) << c.hex;
    }
    // Every code of the table has a name, and its two hexadecimal digits find the same type.
    for (int code = 0; code <= 42; ++code) {
        const char hex[] = {"0123456789abcdef"[code / 16], "0123456789abcdef"[code % 16], 0};
        ASSERT_TRUE(AircraftName(code, noFile)) << code;
        EXPECT_EQ(AircraftCodeFromHex(hex), code) << hex;
    }
    for (int none : {-1, 43, 255}) EXPECT_FALSE(AircraftName(none, noFile)) << none;
    for (const char* none : {"0A", "2b", "a", "000", "zz", ""}) EXPECT_FALSE(AircraftCodeFromHex(none)) << none;
}

TEST(Tables, PilotNamesFileOverridesTheTable) {
    test::SimulatorFolder sim;
    auto bytes = fixtures::PilotNamesFile({{21, "Nieuport 17bis"}});
    bytes[100 + 41 * 21 + 4 + 14] = 0x7F; // unprintable padding after the name
    sim.write("data/shellpat/pnames.dat", bytes);
    std::filesystem::create_directories(sim.sim() / "data/simpatch"); // where a left probe would show
    test::TestApp t;
    t.app.DetailSwitch = 1;
    AircraftNaming naming(t.app);
    EXPECT_EQ(naming.Name(21), "Nieuport 17bis");
    EXPECT_EQ(t.app.names.PilotNamesFile, "..\\data\\shellpat\\pnames.dat");
    EXPECT_FALSE(sim.exists("data/simpatch/pnames.dat")); // the earlier place keeps no empty probe
    // A code the file does not name gives an empty name, as the simulator would show it.
    EXPECT_EQ(naming.Name(3), "");
    EXPECT_EQ(AircraftName(3, t.app.names), "");
}

TEST(Tables, MedalsAndPartsByCode) {
    const std::pair<int, const char*> medals[] = {
        {0, "Victoria Cross"},           {6, "Legion d'Honneur"}, {7, "M\xE9" "daille Militaire"},
        {11, "Ordre Pour Le Merite"}, {14, "Eisernes Kreuz II Klasse"}};
    for (const auto& [code, name] : medals) EXPECT_EQ(MedalName(code), name) << code;
    for (int none : {15, -1}) EXPECT_FALSE(MedalName(none)) << none;

    // Part codes are one lower-case hexadecimal digit; the fuselage keeps its two trailing blanks.
    const std::pair<const char*, const char*> parts[] = {
        {"0", "Fuselage  "},
        {"9", "Elevator, top"},
        {"a", "Elevator, bottom"},
        {"e", "Upper Wing, bottom (damaged, from cockpit)"},
    };
    for (const auto& [code, name] : parts) EXPECT_EQ(AircraftPartName(code), name) << code;
    for (const char* none : {"f", "E", "10", ""}) EXPECT_FALSE(AircraftPartName(none)) << none;
}

TEST(Tables, RegionsByLocationCode) {
    const std::vector<std::pair<int, const char*>> regions = {
        {0, "Marne"},    {85, "Marne"},   {86, "Flanders"}, {362, "Flanders"},
        {363, "Verdun"}, {463, "Verdun"}, {464, "Alsace"},  {-1, "Marne"}};
    for (const auto& [code, name] : regions) EXPECT_EQ(RegionText(code), name) << code;
}

// Each nation's first and last rank and the code past it; the backup reader's German texts differ
// from the third rank on.
TEST(Tables, RanksByNationality) {
    struct Case {
        int nation, code;
        std::optional<std::string> rank;
        RankSet set = RankSet::Standard;
    };
    const Case cases[] = {
        {0, 0, "UOf."},  {0, 2, "Ltn."}, {0, 4, "Hptm."},
        {1, 0, "Cpl."},  {1, 2, "SLt."}, {1, 4, "Cap."},  {1, 5, std::nullopt},
        {2, 0, "2Lt."},  {2, 3, "Maj."}, {2, 4, std::nullopt},
        {3, 0, "2Lt."},  {3, 3, "Maj."}, {3, 4, std::nullopt},
        {4, 0, std::nullopt},
        {0, 0, "UOf.", RankSet::BackupReader}, {0, 2, "Lt.", RankSet::BackupReader},
        {0, 3, "OLt.", RankSet::BackupReader}, {0, 4, "Haup.", RankSet::BackupReader},
    };
    for (const Case& c : cases) EXPECT_EQ(RankText(c.nation, c.code, c.set), c.rank) << c.nation << " " << c.code;
    const std::pair<int, int> counts[] = {{0, 5}, {1, 5}, {2, 4}, {3, 4}};
    for (const auto& [nation, count] : counts) EXPECT_EQ(RankCount(nation), count) << nation;
}

TEST(Tables, StatusesDependOnTheList) {
    const std::pair<int, const char*> states[] = {{0, ""},       {4, ""},    {5, "Maimed"},     {6, "KIA"},
                                                  {7, "Maimed"}, {8, "POW"}, {9, "Imprisoned"}, {11, ""}};
    for (const auto& [code, text] : states) {
        EXPECT_EQ(StatusText(code, StatusSet::OpenCampaign), text) << code;
        EXPECT_EQ(StatusText(code, StatusSet::Other), text) << code;
    }
    // Only the open campaign's list knows the executed pilot.
    EXPECT_EQ(StatusText(10, StatusSet::OpenCampaign), "Executed");
    EXPECT_EQ(StatusText(10, StatusSet::Other), "");
}

// The squadron texts are padded to their column's width; the first and last of each column, and
// the code past it.
TEST(Tables, SquadronAttributesAndTheProgramsSquadrons) {
    EXPECT_EQ(SquadronTypeText(0), "Bomber       ");
    EXPECT_EQ(SquadronTypeText(3), "Bomber/Recon ");
    EXPECT_FALSE(SquadronTypeText(4));
    EXPECT_EQ(NationalityText(0), "German   ");
    EXPECT_EQ(NationalityText(3), "American ");
    EXPECT_FALSE(NationalityText(4));
    EXPECT_EQ(SkillText(0), "Poor   ");
    EXPECT_EQ(SkillText(1), "fair   ");
    EXPECT_EQ(SkillText(4), "Elite  ");
    EXPECT_FALSE(SkillText(5));
    const std::pair<int, const char*> special[] = {
        {141, "In Hospital"}, {190, "On Leave"}, {191, "Player's Pilot"}, {255, "End of War"}};
    for (const auto& [number, name] : special) EXPECT_EQ(ProgramSquadronName(number), name) << number;
    EXPECT_FALSE(ProgramSquadronName(11));
}

} // namespace
