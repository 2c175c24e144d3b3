/*
 * Checks the search for a free slot, the copying and deleting of campaigns, and the wording of a
 * delete that stopped midway, mostly on real files in a simulator folder set up anew for each
 * test. saveSlot fills a slot with texts that carry the pilot's name, the operation runs, and the
 * files are read back, so the name found in a slot tells which campaign ended up there. Slots
 * count from 0, while the messages count entries from 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "campaigns/CampaignFiles.h"
#include "model/Slots.h"
#include "model/TestSupport.h"

using namespace vv;
using namespace vv::campaigns;

namespace {

// A save holding its own file name at 56 and a marker of whose career it is.
std::string save(int slot, const std::string& pilot) {
    // The name has 12 characters, so it fills bytes 56 to 67, with the two slot digits at 62 and
    // 63. The pilot must stay shorter than 56 characters: the zero byte after it ends the marker
    // for pilotOf, and a longer one would be overlaid on the name.
    std::string s(80, '\0');
    const std::string name = "campgn" + SlotTag(slot) + ".dat";
    s.replace(56, name.size(), name);
    s.replace(0, pilot.size(), pilot);
    return s;
}

// The five texts all differ, so a file copied under the wrong name shows up as well as one taken
// from the wrong slot.
void saveSlot(const test::SimulatorFolder& sim, int slot, const std::string& pilot) {
    const std::string tag = SlotTag(slot);
    sim.write("campaign/campgn" + tag + ".dat", save(slot, pilot));
    sim.write("campaign/campgn" + tag + ".mis", pilot + " mission");
    sim.write("campaign/backup" + tag + ".dat", pilot + " backup");
    sim.write("campaign/backup" + tag + ".mis", pilot + " backup mission");
    sim.write("vovevir/pilots/campgn" + tag + "/journal.txt", pilot + " journal");
}

// Cuts the save at its first zero byte, which gives back the pilot handed to save(). Content
// without a zero byte comes back whole.
std::string pilotOf(const test::SimulatorFolder& sim, int slot) {
    const std::string content = sim.read("campaign/campgn" + SlotTag(slot) + ".dat");
    return content.substr(0, content.find('\0'));
}

TEST(CampaignFiles, DuplicateIntoTheFirstFreeSlot) {
    test::SimulatorFolder sim;
    test::TestApp t;
    for (int k = 0; k < 3; ++k) saveSlot(sim, k, "pilot" + std::to_string(k));
    // Slot 1 now has an empty backup save and no backup mission; the duplicate below must succeed
    // all the same.
    sim.write("campaign/backup01.dat", "");
    std::filesystem::remove(sim.sim() / "campaign/backup01.mis");
    sim.write("campaign/backup03.mis", "stale"); // left over from a campaign deleted by hand
    // Slots 0 to 2 hold saves. The stale backup alone does not make slot 3 count as taken.
    ASSERT_EQ(FirstFreeSlot(), 3);
    EXPECT_FALSE(sim.exists("campaign/campgn03.dat")) << "the probe's empty file is removed";

    const files::Result o = DuplicateCampaign(t.app, 1, 3);
    ASSERT_TRUE(o.ok()) << o.message();
    const std::string copy = sim.read("campaign/campgn03.dat");
    EXPECT_EQ(copy.substr(56, 12), "campgn03.dat");
    const std::string source = save(1, "pilot1");
    ASSERT_EQ(copy.size(), source.size());
    // Bytes 62 and 63 hold the digits, 01 in the source and 03 in the copy, so the comparison
    // leaves out just these two.
    EXPECT_TRUE(copy.substr(0, 62) == source.substr(0, 62) && copy.substr(64) == source.substr(64))
        << "only the slot digits of the name differ";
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
    // Campaigns 3 and 4 move to slots 2 and 3. Slot 4 has to be emptied afterwards, or pilot4
    // would be there twice.
    ASSERT_TRUE(DeleteCampaignClosingGap(t.app, 2).ok());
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
    // Slot 1 is the last of two, so no campaign has to move up.
    const files::Result o = DeleteLastCampaign(t.app, 1);
    ASSERT_TRUE(o.ok()) << o.message();
    EXPECT_EQ(o.message(), files::SystemName(std::filesystem::canonical(sim.program()) / "pilots" / "campgn01") + " removed");
    EXPECT_FALSE(sim.exists("campaign/campgn01.dat"));
    EXPECT_FALSE(sim.exists("vovevir/pilots/campgn01"));
    EXPECT_EQ(pilotOf(sim, 0), "pilot0");
}

// Every file below the simulator folder with its content, and every folder.
std::map<std::string, std::string> snapshot(const test::SimulatorFolder& sim) {
    // The map sorts by path, so two snapshots compare equal whatever order the iterator visits the
    // files in.
    std::map<std::string, std::string> all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sim.sim())) {
        const std::string relative = std::filesystem::relative(entry.path(), sim.sim()).string();
        // Folders get an entry too, so one that is created, removed or turned into a file shows up
        // even when it is empty.
        all[relative] = entry.is_directory() ? "(folder)" : sim.read(relative);
    }
    return all;
}

TEST(CampaignFiles, AFileInTheWayRefusesTheWholeOperationBeforeAnythingChanges) {
    struct Case {
        const char* what;
        const char* inTheWay; // made a folder, or a file where a pilot folder goes
        bool folder;
        std::function<files::Result(AppState&)> run;
        // Part of the path that the message has to contain, so that it tells which file is in the
        // way.
        const char* named;
    };
    const Case cases[] = {
        // The selected campaign's own mission file: the save would have been overwritten first.
        {"delete, first target", "campaign/campgn00.mis", true,
         [](AppState& app) { return DeleteCampaignClosingGap(app, 0); }, "campgn00.mis"},
        // A slot that moves last: earlier slots would already have moved.
        {"delete, last move", "campaign/backup02.dat", true,
         [](AppState& app) { return DeleteCampaignClosingGap(app, 0); }, "backup02.dat"},
        {"delete, pilot folder", "vovevir/pilots/campgn02", false,
         [](AppState& app) { return DeleteCampaignClosingGap(app, 0); }, "campgn02"},
        {"delete last", "campaign/backup02.mis", true,
         [](AppState& app) { return DeleteLastCampaign(app, 2); }, "backup02.mis"},
        {"duplicate, target folder", "vovevir/pilots/campgn03", false,
         [](AppState& app) { return DuplicateCampaign(app, 1, 3); }, "campgn03"},
        {"duplicate, source", "campaign/campgn01.mis", true,
         [](AppState& app) { return DuplicateCampaign(app, 1, 3); }, "campgn01.mis"},
    };
    for (const Case& c : cases) {
        test::SimulatorFolder sim;
        test::TestApp t;
        for (int k = 0; k < 3; ++k) saveSlot(sim, k, "pilot" + std::to_string(k));
        // Whatever saveSlot put there goes first. The new folder gets a subfolder because a plain
        // remove would take away an empty folder but fails on one with content.
        std::filesystem::remove_all(sim.sim() / c.inTheWay);
        if (c.folder)
            std::filesystem::create_directories(sim.sim() / c.inTheWay / "locked");
        else
            sim.write(c.inTheWay, "a file");
        // Taken once the obstacle is in place, so the obstacle belongs to the state that must
        // survive.
        const auto before = snapshot(sim);
        const files::Result o = c.run(t.app);
        EXPECT_FALSE(o.ok()) << c.what;
        EXPECT_NE(o.message().find(c.named), std::string::npos) << c.what << ": " << o.message();
        EXPECT_EQ(snapshot(sim), before) << c.what << ": something changed";
    }
}

TEST(CampaignFiles, AStoppedDeleteSaysWhichSlotHoldsWhichCampaign) {
    struct Case {
        int selected, k;
        DeleteStage stage;
        const char* says;
    };
    // Here k is the slot being moved into k - 1. With selected 1 and k 4, slots 2 and 3 have
    // already gone to 1 and 2, so the message speaks of entries 03 and 04, and slot 3 is left
    // empty as entry 04. With k 2 nothing has moved yet, so the selected campaign is still whole.
    const Case cases[] = {
        {1, 2, DeleteStage::Save,
         "Could not copy A to B. The delete stopped midway. The selected campaign, entry 02, is unchanged."},
        {1, 4, DeleteStage::Save,
         "Could not copy A to B. The delete stopped midway. The campaigns of entry 03 to entry 04 moved up "
         "one place. "
         "Entry 04 is now empty, so the list ends there; the campaigns from entry 05 on are unchanged in "
         "their own "
         "slots."},
        {1, 3, DeleteStage::Copy,
         "Could not copy A to B. The delete stopped midway. The campaign of entry 03 moved up to entry 02. "
         "Entry 03 "
         "holds an incomplete copy of the campaign of entry 04, which is still complete in entry 04."},
        {0, 1, DeleteStage::Cleanup,
         "Could not copy A to B. The delete stopped midway. Entry 01 now holds the campaign of entry 02, and "
         "entry 02 "
         "still holds part of its files as a second copy."},
    };
    for (const Case& c : cases) {
        const files::Result o = StoppedDelete(c.selected, c.k, c.stage, "Could not copy A to B.");
        EXPECT_FALSE(o.ok());
        EXPECT_EQ(o.message(), c.says) << c.selected << " " << c.k;
    }
}

TEST(CampaignFiles, NoFreeSlotWhenAllHundredHoldCampaigns) {
    test::SimulatorFolder sim;
    // A save alone is enough to take a slot; no mission, backup or pilot folder is needed.
    for (int k = 0; k < SlotCount; ++k) sim.write("campaign/campgn" + SlotTag(k) + ".dat", save(k, "p"));
    EXPECT_FALSE(FirstFreeSlot());
    sim.write("campaign/campgn99.dat", ""); // an empty save is a free slot
    EXPECT_EQ(FirstFreeSlot(), 99);
}

} // namespace
