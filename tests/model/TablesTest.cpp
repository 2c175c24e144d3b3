#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/Fixtures.h"
#include "model/NameOverrides.h"
#include "model/Tables.h"
#include "model/TestSupport.h"

using namespace vv;

namespace {

TEST(Tables, AircraftByCodeAndByHex) {
    test::SimulatorFolder sim;
    test::TestApp t;
    t.app.lookup.AircraftCode = 42;
    AircraftName(t.app);
    EXPECT_EQ(t.app.lookup.AircraftNameText, "Bristol Fighter");
    EXPECT_EQ(t.app.lookup.AircraftSide, 1);
    t.app.lookup.AircraftCode = 43; // outside the table: the previous name and side stay
    AircraftName(t.app);
    EXPECT_EQ(t.app.lookup.AircraftNameText, "Bristol Fighter");
    t.app.lookup.AircraftCode = 10;
    AircraftName(t.app);
    EXPECT_EQ(t.app.lookup.AircraftNameText, "Fokker Dr1");
    EXPECT_EQ(t.app.lookup.AircraftSide, 0);

    const std::vector<std::pair<const char*, const char*>> hex = {
        {"00", "Fokker EIII"}, {"0a", "Fokker Dr1"}, {"13", "Morane Saulnier 'N'"}, {"2a", "Bristol Fighter"}};
    for (const auto& [code, name] : hex) {
        t.app.lookup.AircraftHex = code;
        AircraftNameByHex(t.app);
        EXPECT_EQ(t.app.lookup.AircraftNameText, name) << code;
    }
    for (const char* none : {"0A", "2b", "a", "000", "zz"}) {
        t.app.lookup.AircraftNameText = "kept";
        t.app.lookup.AircraftHex = none;
        AircraftNameByHex(t.app);
        EXPECT_EQ(t.app.lookup.AircraftNameText, "kept") << none;
    }
    t.app.lookup.PartCode = "0";
    AircraftNameByHex(t.app);
    EXPECT_EQ(t.app.lookup.PartName, "Fuselage  ");
    t.app.lookup.PartCode = "e";
    AircraftNameByHex(t.app);
    EXPECT_EQ(t.app.lookup.PartName, "Upper Wing, bottom (damaged, from cockpit)");
}

TEST(Tables, PilotNamesFileOverridesTheNamesButNotTheSide) {
    test::SimulatorFolder sim;
    auto bytes = fixtures::PilotNamesFile({{21, "Nieuport 17bis"}});
    bytes[100 + 41 * 21 + 4 + 14] = 0x7F; // unprintable padding after the name
    sim.write("data/shellpat/pnames.dat", bytes);
    std::filesystem::create_directories(sim.sim() / "data/simpatch"); // where a left probe would show
    test::TestApp t;
    t.app.DetailSwitch = 1;
    t.app.lookup.AircraftSide = 0;
    t.app.lookup.AircraftCode = 21;
    AircraftName(t.app);
    EXPECT_EQ(t.app.lookup.AircraftNameText, "Nieuport 17bis");
    EXPECT_EQ(t.app.lookup.AircraftSide, 0);
    EXPECT_EQ(t.app.names.PilotNamesFile, "..\\data\\shellpat\\pnames.dat");
    EXPECT_FALSE(sim.exists("data/simpatch/pnames.dat")); // the earlier place keeps no empty probe
    // A code the file does not name gives an empty name, as the simulator would show it.
    t.app.lookup.AircraftCode = 3;
    AircraftName(t.app);
    EXPECT_EQ(t.app.lookup.AircraftNameText, "");
}

TEST(Tables, MedalsRegionsRanksStates) {
    EXPECT_EQ(MedalText(7), "M\xE9" "daille Militaire");
    EXPECT_EQ(MedalText(0), "Victoria Cross");
    EXPECT_EQ(MedalText(14), "Eisernes Kreuz II Klasse");
    EXPECT_FALSE(MedalText(15));

    const std::vector<std::pair<int, const char*>> regions = {
        {0, "Marne"},    {85, "Marne"},   {86, "Flanders"}, {362, "Flanders"},
        {363, "Verdun"}, {463, "Verdun"}, {464, "Alsace"},  {-1, "Marne"}};
    for (const auto& [code, name] : regions) EXPECT_EQ(RegionText(code), name) << code;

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

    EXPECT_EQ(StatusText(10, StatusSet::OpenCampaign), "Executed");
    EXPECT_EQ(StatusText(10, StatusSet::Other), "");
    EXPECT_EQ(StatusText(6, StatusSet::Other), "KIA");
    EXPECT_EQ(StatusText(8, StatusSet::Other), "POW");
    EXPECT_EQ(StatusText(0, StatusSet::OpenCampaign), "");

    EXPECT_EQ(SquadronTypeText(3), "Bomber/Recon ");
    EXPECT_EQ(NationalityText(3)->size(), 9u);
    EXPECT_EQ(SkillText(4), "Elite  ");
    EXPECT_FALSE(SkillText(5));
    EXPECT_EQ(ProgramSquadronName(191), "Player's Pilot");
    EXPECT_EQ(ProgramSquadronName(255), "End of War");
    EXPECT_FALSE(ProgramSquadronName(11));
}

// Every code of every table, as the simulator's files use them.
TEST(Tables, EveryAircraftCodeByNumberAndByHex) {
    struct Aircraft {
        int code;
        const char* hex;
        const char* name;
        int side;
    };
    const Aircraft table[] = {
        {0, "00", "Fokker EIII", 0},
        {1, "01", "Aviatik CI", 0},
        {2, "02", "Albatros CIII", 0},
        {3, "03", "Roland CLII", 0},
        {4, "04", "Albatros DII", 0},
        {5, "05", "Halberstadt DII", 0},
        {6, "06", "Albatros DIII", 0},
        {7, "07", "Rumpler CIV", 0},
        {8, "08", "Albatros DVa", 0},
        {9, "09", "Gotha GIV", 0},
        {10, "0a", "Fokker Dr1", 0},
        {11, "0b", "Hannover CLII", 0},
        {12, "0c", "Pfalz DIII", 0},
        {13, "0d", "Halberstadt CLII", 0},
        {14, "0e", "[enemy fighter]", 0},
        {15, "0f", "Fokker DVII", 0},
        {16, "10", "Pfalz DXII", 0},
        {17, "11", "[zeppelin]", 0},
        {18, "12", "[german balloon]", 0},
        {19, "13", "Morane Saulnier 'N'", 1},
        {20, "14", "Nieuport 11", 1},
        {21, "15", "Nieuport 17", 1},
        {22, "16", "[enemy bomber]", 1},
        {23, "17", "SPAD VII", 1},
        {24, "18", "Nieuport 24", 1},
        {25, "19", "Salmson 2a2", 1},
        {26, "1a", "Breguet 14", 1},
        {27, "1b", "SPAD XIII", 1},
        {28, "1c", "Nieuport 28", 1},
        {29, "1d", "BE2c", 1},
        {30, "1e", "DH2", 1},
        {31, "1f", "FE2b", 1},
        {32, "20", "Sopwith 1 1/2 Strutter", 1},
        {33, "21", "Sopwith Pup", 1},
        {34, "22", "Sopwith Triplane", 1},
        {35, "23", "RE8", 1},
        {36, "24", "Sopwith Camel", 1},
        {37, "25", "SE5a", 1},
        {38, "26", "DH4", 1},
        {39, "27", "Handley Page 0/400", 1},
        {40, "28", "Sopwith Snipe", 1},
        {41, "29", "[allied balloon]", 1},
        {42, "2a", "Bristol Fighter", 1},
    };
    test::SimulatorFolder sim; // no pilot-names file: the names come from the table
    test::TestApp t;
    for (const Aircraft& a : table) {
        t.app.lookup.AircraftSide = 1 - a.side;
        t.app.lookup.AircraftCode = a.code;
        AircraftName(t.app);
        EXPECT_EQ(t.app.lookup.AircraftNameText, a.name) << a.code;
        EXPECT_EQ(t.app.lookup.AircraftSide, a.side) << a.code;
        t.app.lookup.AircraftNameText.clear();
        t.app.lookup.AircraftSide = 1 - a.side;
        t.app.lookup.AircraftHex = a.hex;
        AircraftNameByHex(t.app);
        EXPECT_EQ(t.app.lookup.AircraftNameText, a.name) << a.hex;
        EXPECT_EQ(t.app.lookup.AircraftSide, a.side) << a.hex;
    }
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
    test::TestApp t;
    for (const auto& [code, name] : parts) {
        t.app.lookup.PartName.clear();
        t.app.lookup.PartCode = code;
        AircraftNameByHex(t.app);
        EXPECT_EQ(t.app.lookup.PartName, name) << code;
    }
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
    for (const auto& [code, name] : medals) {
        EXPECT_EQ(MedalText(code), name) << code;
        t.app.lookup.MedalCode = code;
        MedalName(t.app);
        EXPECT_EQ(t.app.lookup.MedalNameText, name) << code;
    }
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
