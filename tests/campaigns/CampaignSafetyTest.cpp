// Campaign operations on the files a player may have arranged in other ways than the program would:
// linked pilot folders, a folder name that is not ASCII, a save cut short; and what the advance says
// when.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "campaigns/CampaignAdvance.h"
#include "campaigns/CampaignFiles.h"
#include "fixtures/Fixtures.h"
#include "model/CampaignSummary.h"
#include "model/PilotRecords.h"
#include "model/Slots.h"
#include "model/TestSupport.h"
#include "patches/PatchManager.h"

namespace fs = std::filesystem;
using namespace vv;
using namespace vv::campaigns;

namespace {

void saveSlot(const test::SimulatorFolder& sim, int slot, const std::string& pilot) {
    const std::string tag = SlotTag(slot);
    std::string save(80, '\0');
    save.replace(0, pilot.size(), pilot);
    sim.write("campaign/campgn" + tag + ".dat", save);
    for (const std::string& name :
         {"campgn" + tag + ".mis", "backup" + tag + ".dat", "backup" + tag + ".mis"})
        sim.write("campaign/" + name, pilot);
    sim.write("vovevir/pilots/campgn" + tag + "/journal.txt", pilot + " journal");
}

// A career folder elsewhere, which a player linked in as a pilot folder.
struct LinkedFolder {
    fs::path dir;
    LinkedFolder(const test::SimulatorFolder& sim, int slot) : dir(sim.sim().parent_path() / "elsewhere") {
        fs::create_directories(dir);
        std::ofstream(dir / "journal.txt") << "kept journal";
        std::ofstream(dir / "notes.txt") << "kept notes";
        const fs::path folder = sim.program() / ("pilots/campgn" + SlotTag(slot));
        fs::remove_all(folder);
        fs::create_directories(folder.parent_path());
        fs::create_symlink(dir, folder);
    }
    bool untouched() const {
        std::ifstream journal(dir / "journal.txt"), notes(dir / "notes.txt");
        std::string j, n;
        std::getline(journal, j);
        std::getline(notes, n);
        return j == "kept journal" && n == "kept notes" &&
               std::distance(fs::directory_iterator(dir), {}) == 2;
    }
};

TEST(LinkedPilotFolders, DeleteAndDuplicateNeverChangeWhatALinkLeadsTo) {
    if (!test::LinksSupported()) GTEST_SKIP() << "this system makes no symbolic links";
    {
        test::SimulatorFolder sim;
        test::TestApp t;
        for (int k = 0; k < 2; ++k) saveSlot(sim, k, "pilot" + std::to_string(k));
        LinkedFolder linked(sim, 1);
        const files::Result o = DeleteLastCampaign(t.app, 1);
        EXPECT_TRUE(o.ok()) << o.message();
        EXPECT_TRUE(linked.untouched()) << "delete";
        EXPECT_FALSE(fs::exists(fs::symlink_status(sim.program() / "pilots/campgn01"))) << "the link is gone";
    }
    {
        test::SimulatorFolder sim;
        test::TestApp t;
        for (int k = 0; k < 2; ++k) saveSlot(sim, k, "pilot" + std::to_string(k));
        LinkedFolder linked(sim, 2); // left behind in the free slot
        const files::Result o = DuplicateCampaign(t.app, 1, 2);
        EXPECT_TRUE(o.ok()) << o.message();
        EXPECT_TRUE(linked.untouched()) << "duplicate";
        EXPECT_FALSE(fs::is_symlink(sim.program() / "pilots/campgn02"));
        EXPECT_EQ(sim.read("vovevir/pilots/campgn02/journal.txt"), "pilot1 journal");
    }
    {
        // Closing the gap moves a linked folder's campaign down: its files are copied, not taken.
        test::SimulatorFolder sim;
        test::TestApp t;
        for (int k = 0; k < 3; ++k) saveSlot(sim, k, "pilot" + std::to_string(k));
        LinkedFolder linked(sim, 1);
        const files::Result o = DeleteCampaignClosingGap(t.app, 0);
        EXPECT_TRUE(o.ok()) << o.message();
        EXPECT_TRUE(linked.untouched()) << "close the gap";
        EXPECT_EQ(sim.read("vovevir/pilots/campgn00/journal.txt"), "kept journal");
        EXPECT_EQ(sim.read("vovevir/pilots/campgn01/journal.txt"), "pilot2 journal");
        EXPECT_FALSE(fs::is_symlink(sim.program() / "pilots/campgn01"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(sim.program() / "pilots/campgn02")));
    }
}

TEST(NonAsciiPaths, AFolderNameIsShownInTheProgramsCodePage) {
    test::SimulatorFolder sim;
    // The simulator lies in "sïm ñame", which the system names in UTF-8.
    const fs::path program = sim.sim().parent_path() /
                             files::SystemPath("s\xC3\xAFm \xC3\xB1"
                                               "ame") /
                             "vovevir";
    fs::create_directories(program / "pilots/campgn00");
    fs::create_directories(program.parent_path() / "campaign");
    std::ofstream(program.parent_path() / "campaign/campgn00.dat") << "x";
    fs::current_path(program);
    test::TestApp t;
    const files::Result o = DeleteLastCampaign(t.app, 0);
    ASSERT_TRUE(o.ok()) << o.message();
    std::string shown = files::SystemName(fs::canonical(program));
    shown.replace(shown.find("s\xC3\xAFm \xC3\xB1"
                             "ame"),
                  10,
                  "s\xEFm \xF1"
                  "ame");
    EXPECT_EQ(o.message(), shown + test::Native("/pilots/campgn00") + " removed");

    // The patch manager's question names the same folder.
    std::vector<std::string> inUse;
    t.app.prefs.BackupsPerformed = 1;
    patches::AddPatch(t.app, inUse, "roundels");
    ASSERT_EQ(t.ui.questions.size(), 1u);
    EXPECT_NE(t.ui.questions[0].find("s\xEFm \xF1" "ame" + test::Native("/") + "vovevir\\patches\\roundels"),
              std::string::npos)
        << t.ui.questions[0];
}

// A German pilot with 20 victories and the three lowest crosses (codes 14, 13, 12) in slot 0.
struct Career {
    test::SimulatorFolder sim;
    test::TestApp t;
    fixtures::Save save;
    explicit Career(int victories, std::vector<int> medals = {}) {
        save.Day = 10;
        save.Month = 1;
        save.Player.Squadron = 5;
        save.Player.Victories.assign(static_cast<std::size_t>(victories), {.Day = 1, .Month = 3, .Code = 1});
        for (int m : medals) save.Player.Medals.push_back({.Day = 1, .Month = 3, .Code = m});
        sim.write("campaign/campgn00.dat", fixtures::CampaignSave(save));
        sim.write("data/squadron.dat",
                  fixtures::SquadronFile(
                      {{.Number = 5,
                        .Name = "Jasta 5",
                        .Locations = {{.Code = 200, .Day = 1, .Month = 1, .Year = 1916}},
                        .Aircraft = {{.Code = 3, .FromDay = 1, .FromMonth = 6, .FromYear = 1917}}}}));
        t.app.prefs.MinStep = "1";
        t.app.prefs.MaxStep = "10";
        t.app.CurrentSlot = 0;
        SetCampaignFileNames(t.app);
    }
    std::string bytes() const { return sim.read("campaign/campgn00.dat"); }
};

TEST(CutSaves, NoMedalIsAwardedIntoARecordCutInsideItsMedals) {
    Career c(20, {14, 13, 12});
    // The last medal entry ends at 3351 + 16 (nV + nM); the file stops two bytes before that.
    const std::string cut = c.bytes().substr(0, 3351 + 16 * (20 + 3) - 2);
    c.sim.write("campaign/campgn00.dat", cut);
    c.t.app.prefs.awardDecorations = 1;
    NextEvent(c.t.app);
    // (The refresh writes the squadron's name at 16 as on every reading; the record is not touched.)
    EXPECT_EQ(c.bytes().size(), cut.size());
    EXPECT_TRUE(c.bytes().substr(3200) == cut.substr(3200)) << "a medal was written";
    ASSERT_FALSE(c.t.ui.messages.empty());
    EXPECT_NE(c.t.ui.messages[0].find("campgn00.dat ends inside the pilot's record"), std::string::npos)
        << c.t.ui.messages[0];
    // The insertion itself refuses a list that does not end inside the file.
    const std::vector<std::uint8_t> data(cut.begin(), cut.end());
    EXPECT_FALSE(InsertMedal(data, 20, 3, 10, 1, 1917, 11));
}

// Checks, whenever a message says the days moved on, that the save already holds the new date.
class WatchingFeedback : public test::RecordingFeedback {
public:
    const test::SimulatorFolder* sim = nullptr;
    std::vector<int> dayAtMessage;
    void Message(const std::string& text) override {
        RecordingFeedback::Message(text);
        const std::string s = sim->read("campaign/campgn00.dat");
        dayAtMessage.push_back(static_cast<unsigned char>(s[3200]) |
                               (static_cast<unsigned char>(s[3201]) << 8));
    }
};

TEST(AdvanceMessages, TheNewDateIsToldAfterItIsWrittenAndTheVictoryLimitOnce) {
    Career c(1501);
    WatchingFeedback ui;
    ui.sim = &c.sim;
    c.t.app.setFeedback(ui);
    c.t.app.prefs.StepTime = 1;
    const std::string before = c.bytes();
    const int day =
        static_cast<unsigned char>(before[3200]) | (static_cast<unsigned char>(before[3201]) << 8);
    NextEvent(c.t.app);
    int later = -1, limits = 0;
    for (std::size_t i = 0; i < ui.messages.size(); ++i) {
        if (ui.messages[i].find("later....") != std::string::npos) later = static_cast<int>(i);
        if (ui.messages[i] == TooManyVictoriesMessage) ++limits;
    }
    EXPECT_EQ(limits, 1) << "one action, one warning";
    ASSERT_GE(later, 0);
    EXPECT_EQ(ui.messages[static_cast<std::size_t>(later)], "9 days later....");
    EXPECT_EQ(ui.dayAtMessage[static_cast<std::size_t>(later)], day + 9) << "told before it was written";

    ui.messages.clear();
    RequestLeave(c.t.app); // asked and refused: the warning again, once
    EXPECT_EQ(std::count(ui.messages.begin(), ui.messages.end(), std::string(TooManyVictoriesMessage)), 1);
}

} // namespace
