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

} // namespace
