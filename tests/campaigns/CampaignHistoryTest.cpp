/*
 * Checks the restore points kept for each campaign slot and the store of deleted campaigns, using
 * real files in a simulator folder. A Career supplies a complete campaign and an app with a fixed
 * clock; tests then make points directly with a given moment and limit, or through the app's own
 * edits, and list, read, compare or restore them. Lists run from newest to oldest, and most checks
 * rest on that order. Points may share one file on disk for equal content, so the tests on pruning
 * and damage also look at the neighbouring points.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "campaigns/CampaignAdvance.h"
#include "campaigns/CampaignEdits.h"
#include "campaigns/CampaignFiles.h"
#include "campaigns/HistoryCompare.h"
#include "fixtures/Fixtures.h"
#include "model/CampaignHistory.h"
#include "model/CampaignSummary.h"
#include "model/Slots.h"
#include "model/TestSupport.h"

using namespace vv;
using namespace vv::campaigns;
namespace fs = std::filesystem;

namespace {

// A German ace of 20 victories in slot `slot` (two medals due), with a mission, backups and a
// journal, and the squadron whose next event lies months ahead.
struct Career {
    // Members are built in this order and destroyed in reverse, so the folder exists for as long
    // as the app does.
    test::SimulatorFolder sim;
    test::TestApp t;

    Career() {
        t.app.prefs.awardDecorations = 1;
        t.app.prefs.StepTime = 1;
        t.app.prefs.MinStep = "1";
        t.app.prefs.MaxStep = "10";
        // Points made through the app take this time, which is why the expected lines below can
        // spell out 01/07/2026 10:30.
        t.app.history.FixedNow = Moment{2026, 7, 1, 10, 30, 0};
        sim.write("data/squadron.dat",
                  fixtures::SquadronFile({{.Number = 5, .Name = "Jasta 5",
                                           .Locations = {{.Code = 200, .Day = 1, .Month = 1, .Year = 1916}},
                                           .Aircraft = {{.Code = 2, .FromDay = 1, .FromMonth = 1, .FromYear = 1917},
                                                        {.Code = 3, .FromDay = 1, .FromMonth = 6, .FromYear = 1917}}}}));
        put(0, "Adler");
        open(0);
    }
    // Writes all five files of the slot, replacing any that are there, each with the name in it so
    // that its origin can be told later. The app's current slot stays as it is; open() changes
    // that.
    void put(int slot, const std::string& name, int victories = 20) {
        fixtures::Save save;
        save.FileName = "campgn" + SlotTag(slot) + ".dat";
        save.Player.LastName = name;
        save.Player.Squadron = 5;
        for (int v = 0; v < victories; ++v) save.Player.Victories.push_back({.Day = 1, .Month = 3, .Code = 1});
        const std::string tag = SlotTag(slot);
        sim.write("campaign/campgn" + tag + ".dat", fixtures::CampaignSave(save));
        sim.write("campaign/campgn" + tag + ".mis", name + " mission");
        sim.write("campaign/backup" + tag + ".dat", fixtures::BackupSave(save));
        sim.write("campaign/backup" + tag + ".mis", name + " backup mission");
        sim.write("vovevir/pilots/campgn" + tag + "/journal.txt", name + " went to the front.\r\n");
    }
    // SetCampaignFileNames is given only the app, so the slot has to be set before the call.
    void open(int slot) {
        t.app.CurrentSlot = slot;
        SetCampaignFileNames(t.app);
    }
    // A missing file gives "(none)", which keeps it apart from an empty one when two states are
    // compared. Joining with the current folder leaves an absolute path as it is, and the result
    // is made relative to the simulator folder because that is what sim.read expects.
    std::string file(int slot, CampaignFile f) const {
        const fs::path p = fs::path(fs::current_path()) / files::Resolve(CampaignFilePath(slot, f));
        return fs::exists(p) ? sim.read(fs::relative(p, sim.sim()).generic_string()) : "(none)";
    }
    // The contents come in the order of AllCampaignFiles, and tests use the positions: 0 is the
    // save and 4 is the journal.
    std::vector<std::string> state(int slot) const {
        std::vector<std::string> all;
        for (CampaignFile f : AllCampaignFiles) all.push_back(file(slot, f));
        return all;
    }
    // Newest first: the first name is the latest point and the last name is the next one to be
    // pruned.
    std::vector<std::string> pointNames(int slot) const {
        std::vector<std::string> names;
        for (const RestorePoint& p : ListRestorePoints(slot)) names.push_back(p.Name);
        return names;
    }
    fs::path pointFolder(int slot, const std::string& name) const {
        return files::Resolve(HistoryFolder(slot)) / name;
    }
};

// The description that Next Event gives its point: the length of the step, then the medals
// awarded. The description of a restore quotes it again in brackets.
const std::string next = "Next Event: 4 days, Ordre Pour Le Merite, Ritterkreuz des Hausorden von Hohenzollern, "
                         "Eisernes Kreuz I Klasse, Eisernes Kreuz II Klasse";

TEST(CampaignHistory, RestoreAfterNextEventGivesEveryFileBackAndIsItselfUndone) {
    Career c;
    // Opening it writes the squadron's name into the save, after a point of its own.
    RefreshCampaignSummary(c.t.app);
    ASSERT_EQ(ListRestorePoints(0).size(), 1u);
    EXPECT_EQ(ListRestorePoints(0)[0].Description, "Squadron name");
    // Read after the refresh, so it already has the squadron's name in it. The point made by Next
    // Event holds this state, not the one Career wrote.
    const auto before = c.state(0);
    NextEvent(c.t.app);
    const auto after = c.state(0);
    ASSERT_NE(after[0], before[0]) << "Next Event changed the save";

    auto points = ListRestorePoints(0);
    ASSERT_EQ(points.size(), 2u) << "one point before the first write, named for all of it";
    EXPECT_EQ(points[0].Line(), "01/07/2026 10:30  " + next);

    // A restore first keeps a point of the present state, so the list grows from two to three and
    // the undo is at its front.
    ASSERT_TRUE(RestoreCampaign(c.t.app, 0, points[0].Name).ok());
    EXPECT_EQ(c.state(0), before);

    // The list has to be read again: the old one does not know the point the restore has just
    // made, and its first entry would restore the same state once more.
    points = ListRestorePoints(0);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].Description, "Restore of 01/07/2026 10:30 (" + next + ")");
    ASSERT_TRUE(RestoreCampaign(c.t.app, 0, points[0].Name).ok());
    EXPECT_EQ(c.state(0), after);
}

TEST(CampaignHistory, FilesThePreviousPointHoldsAreKeptOnce) {
    Career c;
    ASSERT_TRUE(MakeRestorePoint(0, "first", Moment{2026, 7, 1, 10, 30, 0}, 50).ok());
    // Only the mission differs between the two points, so it is the one file that the second must
    // store anew.
    c.sim.write("campaign/campgn00.mis", "another mission");
    ASSERT_TRUE(MakeRestorePoint(0, "second", Moment{2026, 7, 1, 10, 30, 0}, 50).ok());
    const auto names = c.pointNames(0);
    ASSERT_EQ(names.size(), 2u);
    // Two paths are equivalent when they lead to the same file on disk, so this tells a shared
    // copy from a second one with equal bytes.
    const fs::path newer = c.pointFolder(0, names[0]), older = c.pointFolder(0, names[1]);
    EXPECT_TRUE(fs::equivalent(newer / "campaign.dat", older / "campaign.dat"));
    EXPECT_TRUE(fs::equivalent(newer / "journal.txt", older / "journal.txt"));
    EXPECT_FALSE(fs::equivalent(newer / "campaign.mis", older / "campaign.mis"));
    // Pruning the older point leaves the newer one whole.
    ASSERT_TRUE(MakeRestorePoint(0, "third", Moment{2026, 7, 1, 10, 30, 0}, 2).ok());
    // With a limit of 2 the third point pushes out "first". names[0] was read earlier and still
    // means "second", whose save and journal were shared with the pruned point and must remain
    // readable.
    ASSERT_EQ(c.pointNames(0).size(), 2u);
    std::string problem;
    EXPECT_TRUE(ReadPointFiles(0, names[0], problem)) << problem;
}

TEST(CampaignHistory, SameBytesAreKeptOnceAndADamagedCopyIsNotShared) {
    Career c;
    const Moment at{2026, 7, 1, 10, 30, 0};
    ASSERT_TRUE(MakeRestorePoint(0, "first", at, 50).ok());
    // Written again with the same bytes: another file to look at, the same copy to keep.
    c.sim.write("campaign/campgn00.mis", "Adler mission");
    ASSERT_TRUE(MakeRestorePoint(0, "second", at, 50).ok());
    // All points here have the same moment; the number at the end of the name keeps them apart and
    // in order.
    auto names = c.pointNames(0);
    EXPECT_TRUE(fs::equivalent(c.pointFolder(0, names[0]) / "campaign.mis", c.pointFolder(0, names[1]) / "campaign.mis"));
    // A copy cut short in the newest point is not given to the next one, which keeps its own.
    fs::resize_file(c.pointFolder(0, names[0]) / "campaign.mis", 3);
    // The campaign still holds the 13 characters of "Adler mission", but the stored copy is down
    // to 3. As both earlier points share that one file, neither has a good copy left, and the
    // third has to store the mission itself.
    ASSERT_TRUE(MakeRestorePoint(0, "third", at, 50).ok());
    names = c.pointNames(0);
    EXPECT_FALSE(fs::equivalent(c.pointFolder(0, names[0]) / "campaign.mis", c.pointFolder(0, names[1]) / "campaign.mis"));
    std::string problem;
    const auto files = ReadPointFiles(0, names[0], problem);
    ASSERT_TRUE(files) << problem;
    // The files of a point are indexed by CampaignFile. An entry may be empty, so it is
    // dereferenced only where the point is known to hold the file.
    const Bytes& mission = *files->files[static_cast<std::size_t>(CampaignFile::Mis)];
    EXPECT_EQ(std::string(mission.begin(), mission.end()), "Adler mission");
}

TEST(CampaignHistory, ThePrunedPointBecomesTheNewOneWithoutTouchingCopiesNewerPointsShare) {
    Career c;
    const Moment at{2026, 7, 1, 10, 30, 0};
    // Three points of the same files: each copy is shared by all three.
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(MakeRestorePoint(0, "unchanged", at, 3).ok());
    // The mission text each point must give back, by point name. It is filled in when a point is
    // made and checked again in each later round the point survives.
    std::map<std::string, std::string> missionOf;
    for (const std::string& name : c.pointNames(0)) missionOf[name] = "Adler mission";
    // What else someone put into the oldest point disturbs nothing.
    const fs::path oldest = c.pointFolder(0, c.pointNames(0).back());
    // With three points and a limit of 3, round 0 prunes this folder, so it meets a file and a
    // filled subfolder that belong to no point.
    std::ofstream(oldest / "notes.txt") << "notes";
    fs::create_directory(oldest / "folder");
    std::ofstream(oldest / "folder" / "inside.txt") << "inside";
    // Each round the mission changes: the pruned point's copy of it is first one the newer points
    // share (to be replaced, never written into), later one of its own (written over). From the
    // third round on the campaign has no backup mission, and no new point keeps the old one.
    for (int round = 0; round < 5; ++round) {
        const std::string mission = "mission of round " + std::to_string(round);
        c.sim.write("campaign/campgn00.mis", mission);
        // The backup mission stays away in rounds 3 and 4 too, so only the points of rounds 0 and
        // 1 have one. A file left behind in a reused folder would show up in the check on
        // backup.mis below.
        if (round == 2) fs::remove(files::Resolve(CampaignFilePath(0, CampaignFile::BackupMis)));
        ASSERT_TRUE(MakeRestorePoint(0, "round " + std::to_string(round), at, 3).ok());
        const auto names = c.pointNames(0);
        ASSERT_EQ(names.size(), 3u) << round;
        missionOf[names[0]] = mission;
        EXPECT_EQ(fs::exists(c.pointFolder(0, names[0]) / "backup.mis"), round < 2) << round;
        // Reads the surviving points as well as the new one. Rounds 0 to 2 prune the three first
        // points, and round 3 prunes that of round 0; writing into a copy that is still shared
        // would change the mission of a newer point and fail here.
        for (const std::string& name : names) {
            std::string problem;
            const auto files = ReadPointFiles(0, name, problem);
            ASSERT_TRUE(files) << round << " " << name << ": " << problem;
            const Bytes& m = *files->files[static_cast<std::size_t>(CampaignFile::Mis)];
            EXPECT_EQ(std::string(m.begin(), m.end()), missionOf[name]) << round << " " << name;
        }
    }
}

TEST(CampaignHistory, APointAnotherProgramAddedMeanwhileIsSeenByTheNextOne) {
    Career c;
    const Moment at{2026, 7, 1, 10, 30, 0};
    ASSERT_TRUE(MakeRestorePoint(0, "first", at, 3).ok());
    ASSERT_TRUE(MakeRestorePoint(0, "second", at, 3).ok());
    // Another copy of the program, a moment later.
    fs::copy(c.pointFolder(0, c.pointNames(0)[0]), c.pointFolder(0, "20260701-103000-009"));
    // The first two points end in 001 and 002, and the copied folder in 009. The new one must
    // become 010, not 003, so the folder has to be looked at again each time. Of the four, the
    // limit of 3 then drops 001.
    ASSERT_TRUE(MakeRestorePoint(0, "third", at, 3).ok());
    const auto points = ListRestorePoints(0);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].Name, "20260701-103000-010");
    EXPECT_EQ(points[0].Description, "third");
    EXPECT_EQ(points[2].Description, "second") << "the first went, as the oldest";
}

TEST(CampaignHistory, NamesFollowTheOrderOfMakingEvenWhenTheClockGoesBack) {
    Career c;
    // The second point has the same time as the first and gets 002. The third is dated 2025, which
    // would sort it below both, so it keeps the latest time and gets 003. The fourth has a later
    // time, and its number starts again at 001.
    for (const Moment& m : {Moment{2026, 7, 1, 10, 30, 0}, Moment{2026, 7, 1, 10, 30, 0}, Moment{2025, 1, 1, 0, 0, 0},
                            Moment{2026, 7, 2, 8, 0, 0}})
        ASSERT_TRUE(MakeRestorePoint(0, "x", m, 50).ok());
    EXPECT_EQ(c.pointNames(0), (std::vector<std::string>{"20260702-080000-001", "20260701-103000-003",
                                                         "20260701-103000-002", "20260701-103000-001"}));
}

TEST(CampaignHistory, TheLimitKeepsTheNewestPoints) {
    Preferences prefs;
    // Text that is empty, negative, not wholly a number or too large falls back to 50. Zero is a
    // valid limit of its own and does not fall back.
    for (const auto& [text, limit] : std::vector<std::pair<std::string, int>>{
             {"", 50}, {"5", 5}, {"0", 0}, {"-3", 50}, {"12x", 50}, {"99999999999", 50}}) {
        prefs.HistoryLimit = text;
        EXPECT_EQ(HistoryLimit(prefs), limit) << text;
    }
    Career c;
    c.t.app.prefs.HistoryLimit = "5";
    // Eight edits with a limit of 5 prune edits 0 to 2 and leave 3 to 7.
    for (int k = 0; k < 8; ++k) {
        c.sim.write("campaign/campgn00.mis", "mission " + std::to_string(k));
        ASSERT_TRUE(KeepRestorePoint(c.t.app, "edit " + std::to_string(k)));
    }
    const auto points = ListRestorePoints(0);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points.front().Description, "edit 7");
    EXPECT_EQ(points.back().Description, "edit 3");
    c.t.app.prefs.HistoryLimit = "0";
    // Success is reported although no point is made, so an edit can go ahead with the history
    // switched off.
    ASSERT_TRUE(KeepRestorePoint(c.t.app, "unkept"));
    EXPECT_EQ(ListRestorePoints(0).size(), 5u) << "a limit of 0 makes no point and prunes none";
}

TEST(CampaignHistory, EveryEditOfTheModifyScreenKeepsAPointFirst) {
    Career c;
    RefreshCampaignSummary(c.t.app);
    // Opening the campaign makes a point of its own, which must not be counted among those of the
    // edits.
    const std::size_t start = ListRestorePoints(0).size();
    ASSERT_TRUE(AcceptChangeDate(c.t.app, "5", "8", "17"));
    ASSERT_TRUE(AcceptChangeHour(c.t.app, 14));
    ASSERT_TRUE(AcceptEnlistmentDate(c.t.app, "1", "2", "16"));
    AcceptPilotStatus(c.t.app, StatusOption::KIA);
    c.t.ui.answers = {true, true};
    DeleteMission(c.t.app);
    RestoreLastPilot(c.t.app);
    std::vector<std::string> made;
    const auto points = ListRestorePoints(0);
    // The newest points come first, so inserting each at the front turns them back into the order
    // of making. Adding start to k, not subtracting it from the size, keeps the unsigned
    // arithmetic from wrapping if there are fewer points than expected.
    for (std::size_t k = 0; k + start < points.size(); ++k) made.insert(made.begin(), points[k].Description);
    EXPECT_EQ(made, (std::vector<std::string>{"Change Date 1/4/17 to 5/8/17", "Change Hour 10:00 to 14:00",
                                              "Change Enlistment Date to 1/2/16",
                                              "Change Pilot Status to KIA", "Restore Last Pilot"}))
        << "Change Hour deleted the mission itself: Delete Mission found none to delete";
}

// A point damaged in one way, and what the list says of it.
struct Damage {
    const char* what;
    // Gets the folder of a finished point and changes it in place.
    std::function<void(const fs::path& point)> apply;
    // The bare reason. The list, the restore and the comparison each wrap the same words in their
    // own sentence.
    const char* problem;
};

TEST(CampaignHistory, ADamagedPointIsListedWithItsReasonAndNeverRestored) {
    // Binary mode keeps the \r\n of the description as written, and opening for output drops the
    // old content.
    auto rewrite = [](const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; };
    auto manifest = [](const fs::path& point) {
        std::ifstream in(point / "point.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::vector<Damage> damages = {
        {"no description", [](const fs::path& p) { fs::remove(p / "point.txt"); }, "point.txt is missing"},
        {"foreign description", [&](const fs::path& p) { rewrite(p / "point.txt", "hello\r\n"); },
         "point.txt is damaged"},
        {"cut save", [&](const fs::path& p) { fs::resize_file(p / "campaign.dat", 100); },
         "campaign.dat has the wrong length"},
        {"changed byte",
         [&](const fs::path& p) {
             // Opening for both input and output keeps the content, where output alone would empty
             // the file. One byte is replaced and the length stays the same, so only a check of
             // the content can find it.
             std::fstream f(p / "campaign.dat", std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(3200);
             f.put('\x55');
         },
         "campaign.dat is damaged"},
        {"file is a link",
         [](const fs::path& p) {
             // The stored mission has to go first, since a link cannot be created where a file
             // already exists.
             fs::remove(p / "campaign.mis");
             fs::create_symlink("/etc/hostname", p / "campaign.mis");
         },
         "campaign.mis is a link"},
        {"huge length",
         [&](const fs::path& p) {
             std::string m = manifest(p);
             // The searched text is 18 characters long with its space, so the search for the next
             // space starts at the length and finds its end. Name and length are replaced, and the
             // rest of the line stays.
             const auto at = m.find("file=campaign.mis ");
             m.replace(at, m.find(' ', at + 18) - at, "file=campaign.mis 99999999999999");
             rewrite(p / "point.txt", m);
         },
         "point.txt is damaged"},
        {"no save", [&](const fs::path& p) {
             std::string m = manifest(p);
             const auto at = m.find("file=campaign.dat");
             // The count runs up to and including the line break, so the whole line goes and no
             // empty one is left that could count as damage.
             m.erase(at, m.find('\n', at) + 1 - at);
             rewrite(p / "point.txt", m);
         },
         "it holds no campaign save"},
        {"escaping name", [&](const fs::path& p) {
             std::string m = manifest(p);
             const auto at = m.find("file=campaign.mis");
             // "file=campaign.mis" has 17 characters; the length and what follows it stay valid,
             // so only the name can be the reason for the refusal.
             m.replace(at, 17, "file=../../../campaign.mis");
             rewrite(p / "point.txt", m);
         },
         "point.txt is damaged"},
    };
    for (const Damage& d : damages) {
        if (std::string_view(d.what) == "file is a link" && !test::LinksSupported()) continue;
        // A new career for each case, so that one damage never adds to another.
        Career c;
        ASSERT_TRUE(MakeRestorePoint(0, "before", Moment{2026, 7, 1, 10, 30, 0}, 50).ok());
        // The campaign moves on after the point was made; otherwise a restore that went ahead by
        // mistake would leave the same mission and go unnoticed.
        c.sim.write("campaign/campgn00.mis", "later mission");
        const auto present = c.state(0);
        const std::string name = c.pointNames(0).at(0);
        d.apply(c.pointFolder(0, name));
        const auto points = ListRestorePoints(0);
        ASSERT_EQ(points.size(), 1u) << d.what;
        std::string problem;
        // Reading the files must find each kind of damage. The list need not: its line is checked
        // only where it has already noticed a problem, but the point must be listed either way.
        const bool readable = ReadPointFiles(0, name, problem).has_value();
        EXPECT_FALSE(readable) << d.what;
        EXPECT_EQ(problem, d.problem) << d.what;
        if (!points[0].Problem.empty()) {
            EXPECT_EQ(points[0].Line(), "01/07/2026 10:30  (cannot be used: " + std::string(d.problem) + ")") << d.what;
        }
        const files::Result o = RestoreCampaign(c.t.app, 0, name);
        EXPECT_FALSE(o.ok()) << d.what;
        EXPECT_EQ(o.message(), "This restore point cannot be used: " + std::string(d.problem) + ".") << d.what;
        EXPECT_EQ(c.state(0), present) << d.what << ": nothing changed";
        // The comparison gives the same sentence as its first line instead of a list of
        // differences.
        EXPECT_EQ(ComparePoint(c.t.app, 0, name).at(0), o.message()) << d.what;
    }
}

TEST(CampaignHistory, APointCutShortIsNeverListedAndIsClearedAway) {
    Career c;
    ASSERT_TRUE(MakeRestorePoint(0, "whole", Moment{2026, 7, 1, 10, 30, 0}, 50).ok());
    // What a kill leaves: the temporary folder of a process that is gone, half written.
    const fs::path history = files::Resolve(HistoryFolder(0));
    // The cut folder carries number 002, the very one the next point will need. The leading dot
    // and the ending set it apart from finished points.
    const fs::path cut = history / ".20260701-103000-002.vv2147483600-0.tmp";
    fs::create_directory(cut);
    std::ofstream(cut / "campaign.dat", std::ios::binary) << "half";
    EXPECT_EQ(c.pointNames(0).size(), 1u);
    ASSERT_TRUE(MakeRestorePoint(0, "next", Moment{2026, 7, 1, 10, 30, 0}, 50).ok());
    EXPECT_FALSE(fs::exists(cut));
    // The new point takes 002, so the leftover neither blocks a number nor uses one up.
    EXPECT_EQ(c.pointNames(0), (std::vector<std::string>{"20260701-103000-002", "20260701-103000-001"}));
}

TEST(CampaignHistory, CompareSaysWhatChangedInThePlayersTerms) {
    Career c;
    ASSERT_TRUE(MakeRestorePoint(0, "before", Moment{2026, 7, 1, 10, 30, 0}, 50).ok());
    const std::string name = c.pointNames(0).at(0);
    // Equal states give one line saying so, not an empty list.
    EXPECT_EQ(ComparePoint(c.t.app, 0, name), std::vector<std::string>{"No differences."});
    NextEvent(c.t.app);
    fs::remove(files::Resolve(CampaignFilePath(0, CampaignFile::Mis)));
    // Replaces the whole journal. Its first line is the one put() wrote, so only the second may be
    // reported as added.
    c.sim.write("vovevir/pilots/campgn00/journal.txt", "Adler went to the front.\r\nTwo Camels down.\r\n");
    EXPECT_EQ(ComparePoint(c.t.app, 0, name),
              (std::vector<std::string>{"Date: 01/04/1917 then, 05/04/1917 now", "Medal added: Ordre Pour Le Merite",
                                        "Medal added: Ritterkreuz des Hausorden von Hohenzollern",
                                        "Medal added: Eisernes Kreuz I Klasse", "Medal added: Eisernes Kreuz II Klasse",
                                        "Mission file: there then, none now",
                                        "Journal line added: Two Camels down."}));
}

TEST(CampaignHistory, DuplicateAndDeleteTakeTheHistoryWithItsCampaign) {
    Career c;
    c.put(1, "Becker");
    c.put(2, "Claus");
    for (int slot : {0, 1, 2})
        ASSERT_TRUE(MakeRestorePoint(slot, "of slot " + std::to_string(slot), Moment{2026, 7, 1, 10, 30, 0}, 50).ok());
    // The copy brings the history of slot 1 along, so slots 1 and 3 now both have a point
    // described as "of slot 1".
    ASSERT_TRUE(DuplicateCampaign(c.t.app, 1, 3).ok());
    ASSERT_EQ(ListRestorePoints(3).size(), 1u);
    EXPECT_EQ(ListRestorePoints(3)[0].Description, "of slot 1");

    ASSERT_TRUE(DeleteCampaignClosingGap(c.t.app, 1).ok());
    // With slot 1 gone, slot 2 moves to 1 and the duplicate in 3 moves to 2. Each history must
    // move along, which gives the order 0, 2, 1.
    for (const auto& [slot, what] : std::vector<std::pair<int, std::string>>{{0, "of slot 0"}, {1, "of slot 2"},
                                                                            {2, "of slot 1"}}) {
        const auto points = ListRestorePoints(slot);
        ASSERT_EQ(points.size(), 1u) << slot;
        EXPECT_EQ(points[0].Description, what) << slot;
    }
    EXPECT_FALSE(c.sim.exists("vovevir/pilots/campgn03")) << "the last slot's folder went with its campaign";
    const auto deleted = ListDeletedCampaigns();
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_TRUE(deleted[0].Problem.empty()) << deleted[0].Problem;
}

TEST(CampaignHistory, UndeleteGivesTheCampaignBackWholeInTheFirstFreeSlot) {
    Career c;
    c.put(1, "Becker");
    c.open(1);
    ASSERT_TRUE(KeepRestorePoint(c.t.app, "a point of Becker's"));
    const auto before = c.state(1);
    // The deleted campaign is listed under its entry text from here, so the expected line ends in
    // "02: Becker" for slot 1.
    c.t.app.campaignList.Entries = {"01: Adler", "02: Becker"};
    ASSERT_TRUE(DeleteLastCampaign(c.t.app, 1).ok());
    EXPECT_FALSE(c.sim.exists("vovevir/pilots/campgn01"));

    auto deleted = ListDeletedCampaigns();
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].Line(), "01/07/2026 10:30  02: Becker");
    ASSERT_EQ(FirstFreeSlot(), 1);
    ASSERT_TRUE(UndeleteCampaign(deleted[0].Name, 1).ok());
    EXPECT_EQ(c.state(1), before) << "byte for byte, in the slot it left";
    ASSERT_EQ(ListRestorePoints(1).size(), 1u);
    EXPECT_EQ(ListRestorePoints(1)[0].Description, "a point of Becker's");
    // Undeleting takes the campaign out of the store, so it cannot be brought back twice.
    EXPECT_TRUE(ListDeletedCampaigns().empty());

    // Into another slot, the save names its new file.
    ASSERT_TRUE(DeleteLastCampaign(c.t.app, 1).ok());
    // Slot 1 is taken again, so Becker has to go to slot 2 and the digits inside the save must
    // change from 01 to 02. The journal has no slot in it and comes back unchanged.
    c.put(1, "Claus");
    ASSERT_TRUE(UndeleteCampaign(ListDeletedCampaigns().at(0).Name, 2).ok());
    EXPECT_EQ(c.file(2, CampaignFile::Dat).substr(62, 2), "02");
    EXPECT_EQ(c.file(2, CampaignFile::Journal), before[4]);
}

TEST(CampaignHistory, OnlyTheNewestTwentyDeletedCampaignsAreKept) {
    Career c;
    // Of the 23 kept, numbers 0 to 2 are dropped. All share one moment, so their order cannot come
    // from the time alone.
    for (int k = 0; k < 23; ++k)
        ASSERT_TRUE(KeepDeletedCampaign(0, "deleted " + std::to_string(k), Moment{2026, 7, 1, 10, 30, 0}).ok());
    const auto deleted = ListDeletedCampaigns();
    ASSERT_EQ(deleted.size(), 20u);
    EXPECT_EQ(deleted.front().Summary, "deleted 22");
    EXPECT_EQ(deleted.back().Summary, "deleted 3");
    ASSERT_TRUE(DeleteForGood(deleted.front().Name).ok());
    EXPECT_EQ(ListDeletedCampaigns().size(), 19u);
    // A name that leads out of the store is refused, since joined to a folder it would reach the
    // parent or a neighbour.
    EXPECT_FALSE(DeleteForGood("..").ok());
    EXPECT_FALSE(UndeleteCampaign("../pilots", 3).ok());
}

} // namespace
