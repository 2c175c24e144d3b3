/*
 * Checks how a slot number becomes a two-digit tag and a set of file paths, and how the small date
 * and last-save files are read and written. SetCampaignFileNames derives its paths from
 * CurrentSlot, so the tests set the slot first. It also searches for squadron.dat, which must
 * leave no trace in the folders it looks through.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/Slots.h"
#include "model/TestSupport.h"

using namespace vv;

namespace {

TEST(Slots, TagsAndFileNames) {
    EXPECT_EQ(SlotTag(0), "00");
    EXPECT_EQ(SlotTag(9), "09");
    EXPECT_EQ(SlotTag(10), "10");
    EXPECT_EQ(SlotTag(42), "42");
    EXPECT_EQ(SlotTag(99), "99");
    // The value for no campaign gives three digits, so its tag cannot be mistaken for that of a
    // slot from 0 to 99.
    EXPECT_EQ(SlotTag(NoCampaign), "150");
    EXPECT_EQ(SlotFromTag("09"), 9);
    // A tag has to be exactly two digits, so the 9 that SlotTag would write as 09 is not accepted
    // alone.
    EXPECT_EQ(SlotFromTag("9"), std::nullopt);
    EXPECT_EQ(SlotFromTag("a1"), std::nullopt);

    test::SimulatorFolder sim;
    sim.write("data/squadron.dat", "x");
    test::TestApp t;
    t.app.CurrentSlot = 7;
    SetCampaignFileNames(t.app);
    const SlotFiles& f = t.app.files;
    EXPECT_EQ(f.CampaignDat, "..\\campaign\\campgn07.dat");
    EXPECT_EQ(f.CampaignMis, "..\\campaign\\campgn07.mis");
    EXPECT_EQ(f.BackupDat, "..\\campaign\\backup07.dat");
    EXPECT_EQ(f.BackupMis, "..\\campaign\\backup07.mis");
    EXPECT_TRUE(f.PilotFolder.ends_with("\\pilots\\campgn07"));
    EXPECT_EQ(f.JournalFile, f.PilotFolder + "\\journal.txt");
    EXPECT_EQ(f.SquadronFile, "..\\data\\squadron.dat");
    EXPECT_TRUE(t.ui.messages.empty());
}

TEST(Slots, SquadronFileSearchOrderAndMessage) {
    {
        test::SimulatorFolder sim;
        sim.write("DATA/squadron.dat", "x");
        // The copy in shellpat wins over the one in the data folder, and simpatch exists but is
        // empty. The paths are matched without regard to case.
        sim.write("DATA/ShellPat/SQUADRON.DAT", "y");
        std::filesystem::create_directories(sim.sim() / "DATA/SimPatch");
        test::TestApp t;
        SetCampaignFileNames(t.app);
        EXPECT_EQ(t.app.files.SquadronFile, "..\\data\\shellpat\\squadron.dat");
        EXPECT_TRUE(std::filesystem::is_empty(sim.sim() / "DATA/SimPatch"))
            << "the first place keeps no empty probe";
        // Simpatch is the first place searched, so a file added there takes over at the next call.
        sim.write("DATA/SimPatch/Squadron.DAT", "z");
        SetCampaignFileNames(t.app);
        EXPECT_EQ(t.app.files.SquadronFile, "..\\data\\simpatch\\squadron.dat");
        EXPECT_EQ(files::ReadAll(t.app.files.SquadronFile)->at(0), 'z');
    }
    {
        // The folders are there, so that a probe that left its empty file behind would be seen: such a
        // file would hide the simulator's own squadron.dat.
        test::SimulatorFolder sim;
        std::filesystem::create_directories(sim.sim() / "data/simpatch");
        std::filesystem::create_directories(sim.sim() / "data/shellpat");
        test::TestApp t;
        SetCampaignFileNames(t.app);
        EXPECT_EQ(t.app.files.SquadronFile, "..\\data\\squadron.dat");
        ASSERT_EQ(t.ui.messages.size(), 1u);
        EXPECT_EQ(t.ui.messages[0],
                  "File squadron.dat not found. Rezudede Vovevir may not display squadron names properly.");
        EXPECT_FALSE(sim.exists("data/simpatch/squadron.dat")) << "the earlier places are looked at, not created";
        EXPECT_FALSE(sim.exists("data/shellpat/squadron.dat"))
            << "the earlier places are looked at, not created";
        t.app.CurrentSlot = 3;
        SetCampaignFileNames(t.app);
        EXPECT_EQ(t.ui.messages.size(), 1u) << "told once, not for every slot the campaign list looks at";
    }
}

TEST(Slots, GameDateFromLastDateFile) {
    test::SimulatorFolder sim;
    {
        test::TestApp t;
        LoadGameDate(t.app);
        // A missing file is created with 0, which stands for no date yet.
        EXPECT_EQ(sim.read("vovevir/lastdate.txt"), "0\r\n");
        EXPECT_EQ(t.app.CampaignDate, 0);
    }
    // Dates are numbers of the form year, month, day: 170415 is 15 April 1917. Text that is no
    // number, or a number too large for 32 bits, counts as 0, and the file is left as it was.
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"170415\r\n", 170415}, {"garbage", 0}, {"123456789012345678", 0}};
    for (const auto& [content, expected] : cases) {
        sim.write("vovevir/lastdate.txt", content);
        test::TestApp t;
        LoadGameDate(t.app);
        EXPECT_EQ(t.app.LastTransferDate, expected) << content;
        EXPECT_EQ(t.app.CampaignDate, expected);
        EXPECT_EQ(sim.read("vovevir/lastdate.txt"), content);
    }
}

TEST(Slots, LastSaveTagTouchesOnlyBytesSixAndSeven) {
    test::SimulatorFolder sim;
    // Counted from 0, bytes 6 and 7 hold the tag, here 12. Writing slot 9 puts 09 there and must
    // keep the rest and the length.
    const std::string before = "abcdef12ghijkl";
    sim.write("data/lastsave.dat", before);
    test::TestApp t;
    EXPECT_EQ(ReadLastSaveTag(t.app), "12");
    t.app.CurrentSlot = 9;
    ASSERT_TRUE(WriteLastSaveTag(t.app));
    EXPECT_EQ(sim.read("data/lastsave.dat"), "abcdef09ghijkl");
    EXPECT_EQ(ReadLastSaveTag(t.app), "09");

    // Three bytes do not reach the tag, so reading gives nothing and writing fails without making
    // the file longer.
    sim.write("data/lastsave.dat", "abc");
    EXPECT_EQ(ReadLastSaveTag(t.app), std::nullopt);
    EXPECT_FALSE(WriteLastSaveTag(t.app));
    EXPECT_EQ(sim.read("data/lastsave.dat"), "abc");
}

} // namespace
