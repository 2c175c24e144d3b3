#include <gtest/gtest.h>

#include <filesystem>

#include "campaigns/CampaignFiles.h"
#include "model/Slots.h"
#include "model/TestSupport.h"

using namespace vv;
using namespace vv::campaigns;

namespace {

// A save holding its own file name at 56 and a marker of whose career it is.
std::string save(int slot, const std::string& pilot) {
    std::string s(80, '\0');
    const std::string name = "campgn" + SlotTag(slot) + ".dat";
    s.replace(56, name.size(), name);
    s.replace(0, pilot.size(), pilot);
    return s;
}

void saveSlot(const test::SimulatorFolder& sim, int slot, const std::string& pilot) {
    const std::string tag = SlotTag(slot);
    sim.write("campaign/campgn" + tag + ".dat", save(slot, pilot));
    sim.write("campaign/campgn" + tag + ".mis", pilot + " mission");
    sim.write("campaign/backup" + tag + ".dat", pilot + " backup");
    sim.write("campaign/backup" + tag + ".mis", pilot + " backup mission");
    sim.write("vovevir/pilots/campgn" + tag + "/journal.txt", pilot + " journal");
}

std::string pilotOf(const test::SimulatorFolder& sim, int slot) {
    const std::string content = sim.read("campaign/campgn" + SlotTag(slot) + ".dat");
    return content.substr(0, content.find('\0'));
}

TEST(CampaignFiles, DuplicateIntoTheFirstFreeSlot) {
    test::SimulatorFolder sim;
    test::TestApp t;
    for (int k = 0; k < 3; ++k) saveSlot(sim, k, "pilot" + std::to_string(k));
    sim.write("campaign/backup01.dat", "");
    std::filesystem::remove(sim.sim() / "campaign/backup01.mis");
    sim.write("campaign/backup03.mis", "stale"); // left over from a campaign deleted by hand
    ASSERT_EQ(FirstFreeSlot(), 3);
    EXPECT_FALSE(sim.exists("campaign/campgn03.dat")) << "the probe's empty file is removed";

    const Outcome o = DuplicateCampaign(t.app, 1, 3);
    ASSERT_TRUE(o.ok) << o.message;
    const std::string copy = sim.read("campaign/campgn03.dat");
    EXPECT_EQ(copy.substr(56, 12), "campgn03.dat");
    EXPECT_EQ(copy.substr(0, 6), "pilot1");
    EXPECT_EQ(sim.read("campaign/campgn03.mis"), "pilot1 mission");
    EXPECT_FALSE(sim.exists("campaign/backup03.mis")) << "a missing source file leaves no stale file behind";
    EXPECT_EQ(sim.read("vovevir/pilots/campgn03/journal.txt"), "pilot1 journal");
    EXPECT_EQ(sim.read("campaign/campgn01.dat"), save(1, "pilot1")) << "the source is untouched";
    EXPECT_EQ(FirstFreeSlot(), 4);
}

TEST(CampaignFiles, DeleteClosesTheGapWithThePilotFolders) {
    test::SimulatorFolder sim;
    test::TestApp t;
    for (int k = 0; k < 5; ++k) saveSlot(sim, k, "pilot" + std::to_string(k));
    ASSERT_TRUE(DeleteCampaignClosingGap(t.app, 2).ok);
    EXPECT_EQ(pilotOf(sim, 2), "pilot3");
    EXPECT_EQ(pilotOf(sim, 3), "pilot4");
    EXPECT_EQ(sim.read("campaign/backup03.dat"), "pilot4 backup");
    EXPECT_EQ(sim.read("vovevir/pilots/campgn02/journal.txt"), "pilot3 journal");
    EXPECT_EQ(sim.read("vovevir/pilots/campgn03/journal.txt"), "pilot4 journal");
    for (const char* gone : {"campaign/campgn04.dat", "campaign/campgn04.mis", "campaign/backup04.dat",
                             "campaign/backup04.mis", "vovevir/pilots/campgn04"})
        EXPECT_FALSE(sim.exists(gone)) << gone;
    EXPECT_EQ(FirstFreeSlot(), 4);
}

TEST(CampaignFiles, DeleteTheLastCampaign) {
    test::SimulatorFolder sim;
    test::TestApp t;
    for (int k = 0; k < 2; ++k) saveSlot(sim, k, "pilot" + std::to_string(k));
    const Outcome o = DeleteLastCampaign(t.app, 1);
    ASSERT_TRUE(o.ok) << o.message;
    EXPECT_EQ(o.message, (std::filesystem::canonical(sim.program()) / "pilots/campgn01").string() + " removed");
    EXPECT_FALSE(sim.exists("campaign/campgn01.dat"));
    EXPECT_FALSE(sim.exists("vovevir/pilots/campgn01"));
    EXPECT_EQ(pilotOf(sim, 0), "pilot0");
}

TEST(CampaignFiles, AFailedCopyStopsBeforeAnythingIsDeleted) {
    test::SimulatorFolder sim;
    test::TestApp t;
    for (int k = 0; k < 3; ++k) saveSlot(sim, k, "pilot" + std::to_string(k));
    // A target that cannot be replaced (here a folder in the way, as a locked file would be).
    std::filesystem::remove(sim.sim() / "campaign/campgn00.mis");
    std::filesystem::create_directories(sim.sim() / "campaign/campgn00.mis/locked");
    const Outcome o = DeleteCampaignClosingGap(t.app, 0);
    EXPECT_FALSE(o.ok);
    EXPECT_NE(o.message.find("campgn01.mis"), std::string::npos) << o.message;
    for (int k = 1; k < 3; ++k) EXPECT_EQ(pilotOf(sim, k), "pilot" + std::to_string(k));
    EXPECT_EQ(sim.read("vovevir/pilots/campgn01/journal.txt"), "pilot1 journal");
}

} // namespace
