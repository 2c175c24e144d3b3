#include <gtest/gtest.h>

#include <filesystem>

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

TEST(Tables, Medals) {
    EXPECT_EQ(MedalName(0), "Victoria Cross");
    EXPECT_EQ(MedalName(7), "M\xE9" "daille Militaire");
    EXPECT_EQ(MedalName(14), "Eisernes Kreuz II Klasse");
    EXPECT_FALSE(MedalName(15));
    EXPECT_FALSE(MedalName(-1));
}

TEST(Tables, RegionsByLocationCode) {
    const std::vector<std::pair<int, const char*>> regions = {
        {0, "Marne"},    {85, "Marne"},   {86, "Flanders"}, {362, "Flanders"},
        {363, "Verdun"}, {463, "Verdun"}, {464, "Alsace"},  {-1, "Marne"}};
    for (const auto& [code, name] : regions) EXPECT_EQ(RegionText(code), name) << code;
}

TEST(Tables, RanksByNationality) {
    EXPECT_EQ(RankText(1, 2), "SLt.");
    EXPECT_EQ(RankText(0, 2), "Ltn.");
    EXPECT_EQ(RankText(0, 2, RankSet::BackupReader), "Lt.");
    EXPECT_EQ(RankText(0, 4, RankSet::BackupReader), "Haup.");
    EXPECT_EQ(RankText(2, 3), "Maj.");
    EXPECT_FALSE(RankText(2, 4));
    EXPECT_FALSE(RankText(3, 5));
    EXPECT_FALSE(RankText(4, 0));
    EXPECT_EQ(RankCount(1), 5);
    EXPECT_EQ(RankCount(3), 4);
}

TEST(Tables, StatusesDependOnTheList) {
    EXPECT_EQ(StatusText(10, StatusSet::OpenCampaign), "Executed");
    EXPECT_EQ(StatusText(10, StatusSet::Other), "");
    EXPECT_EQ(StatusText(6, StatusSet::Other), "KIA");
    EXPECT_EQ(StatusText(8, StatusSet::Other), "POW");
    EXPECT_EQ(StatusText(0, StatusSet::OpenCampaign), "");
}

TEST(Tables, SquadronAttributesAndTheProgramsSquadrons) {
    EXPECT_EQ(SquadronTypeText(3), "Bomber/Recon ");
    EXPECT_EQ(NationalityText(3)->size(), 9u);
    EXPECT_EQ(SkillText(4), "Elite  ");
    EXPECT_FALSE(SkillText(5));
    EXPECT_EQ(ProgramSquadronName(191), "Player's Pilot");
    EXPECT_EQ(ProgramSquadronName(255), "End of War");
    EXPECT_FALSE(ProgramSquadronName(11));
}

TEST(Tables, EveryPartAndMedalCode) {
    const std::pair<const char*, const char*> parts[] = {
        {"0", "Fuselage  "},
        {"1", "Upper Wing, top"},
        {"2", "Upper Wing, bottom"},
        {"3", "Middle Wing, top"},
        {"4", "Middle Wing, bottom"},
        {"5", "Lower Wing, top"},
        {"6", "Lower Wing, bottom"},
        {"7", "Rudder"},
        {"8", "Wheel"},
        {"9", "Elevator, top"},
        {"a", "Elevator, bottom"},
        {"b", "2nd Elevator, top"},
        {"c", "2nd Elevator, bottom"},
        {"d", "Upper Wing, bottom (from cockpit)"},
        {"e", "Upper Wing, bottom (damaged, from cockpit)"},
    };
    for (const auto& [code, name] : parts) EXPECT_EQ(AircraftPartName(code), name) << code;
    for (const char* none : {"f", "E", "10", ""}) EXPECT_FALSE(AircraftPartName(none)) << none;
    const std::pair<int, const char*> medals[] = {
        {0, "Victoria Cross"},
        {1, "Distinguished Service Order"},
        {2, "Distinguished Flying Cross"},
        {3, "Military Cross"},
        {4, "Congressional Medal of Honor"},
        {5, "Distinguished Service Cross"},
        {6, "Legion d'Honneur"},
        {7, "M\xE9"
            "daille Militaire"},
        {8, "Croix De Guerre"},
        {9, "Ordre Pour Le Merite Mit Eichenlaub"},
        {10, "Roter Adler Orden"},
        {11, "Ordre Pour Le Merite"},
        {12, "Ritterkreuz des Hausorden von Hohenzollern"},
        {13, "Eisernes Kreuz I Klasse"},
        {14, "Eisernes Kreuz II Klasse"},
    };
    for (const auto& [code, name] : medals) EXPECT_EQ(MedalName(code), name) << code;
}

TEST(Tables, EveryRankStatusAndSquadronCode) {
    const std::vector<std::vector<const char*>> ranks = {
        {"UOf.", "FW.", "Ltn.", "Oblt.", "Hptm."},
        {"Cpl.", "Sgt.", "SLt.", "Lt.", "Cap."},
        {"2Lt.", "Lt.", "Capt.", "Maj."},
        {"2Lt.", "Lt.", "Capt.", "Maj."},
    };
    for (int nation = 0; nation < 4; ++nation) {
        const auto& names = ranks[static_cast<std::size_t>(nation)];
        EXPECT_EQ(RankCount(nation), static_cast<int>(names.size())) << nation;
        for (int code = 0; code < 5; ++code) {
            const auto rank = RankText(nation, code);
            if (static_cast<std::size_t>(code) < names.size())
                EXPECT_EQ(rank, names[static_cast<std::size_t>(code)]) << nation << " " << code;
            else
                EXPECT_FALSE(rank) << nation << " " << code;
        }
    }
    const char* backupGerman[] = {"UOf.", "FW.", "Lt.", "OLt.", "Haup."};
    for (int code = 0; code < 5; ++code)
        EXPECT_EQ(RankText(0, code, RankSet::BackupReader), backupGerman[code]);

    const std::pair<int, const char*> states[] = {{0, ""},       {4, ""},    {5, "Maimed"},     {6, "KIA"},
                                                  {7, "Maimed"}, {8, "POW"}, {9, "Imprisoned"}, {11, ""}};
    for (const auto& [code, text] : states) {
        EXPECT_EQ(StatusText(code, StatusSet::OpenCampaign), text) << code;
        EXPECT_EQ(StatusText(code, StatusSet::Other), text) << code;
    }

    const char* types[] = {"Bomber       ", "Fighter      ", "Recon        ", "Bomber/Recon "};
    const char* nations[] = {"German   ", "French   ", "British  ", "American "};
    const char* skills[] = {"Poor   ", "fair   ", "Average", "Good   ", "Elite  "};
    for (int code = 0; code < 4; ++code) {
        EXPECT_EQ(SquadronTypeText(code), types[code]) << code;
        EXPECT_EQ(NationalityText(code), nations[code]) << code;
    }
    for (int code = 0; code < 5; ++code) EXPECT_EQ(SkillText(code), skills[code]) << code;
    EXPECT_FALSE(SquadronTypeText(4));
    EXPECT_FALSE(NationalityText(4));
    const std::pair<int, const char*> special[] = {
        {141, "In Hospital"}, {190, "On Leave"}, {191, "Player's Pilot"}, {255, "End of War"}};
    for (const auto& [number, name] : special) EXPECT_EQ(ProgramSquadronName(number), name) << number;
}

} // namespace
