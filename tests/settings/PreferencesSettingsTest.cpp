// What the Preferences screen reads and what its OK writes, on a simulator folder.
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <limits>

#include <gtest/gtest.h>

#include "model/Preferences.h"
#include "model/TestSupport.h"
#include "settings/PreferencesSettings.h"

using namespace vv;

namespace {

using Lines = std::vector<std::string>;

// Both ranges start at 1, so 0 and negative numbers end there. The smallest 32-bit number is
// included to show that clamping does not overflow.
TEST(GunneryValues, TheNumberTheSimulatorReadsIsClampedIntoTheSlidersRange) {
    const GunnerySetting& base = GunnerySettings[GroundGunnerBase];   // 1..3000
    const GunnerySetting& noise = GunnerySettings[GroundGunnerNoise]; // 1..800
    EXPECT_EQ(GunneryValue(base, 650), 650);
    EXPECT_EQ(GunneryValue(base, 0), 1);
    EXPECT_EQ(GunneryValue(base, -40), 1);
    EXPECT_EQ(GunneryValue(base, 3001), 3000);
    EXPECT_EQ(GunneryValue(noise, 900), 800);
    EXPECT_EQ(GunneryValue(noise, std::numeric_limits<std::int32_t>::min()), 1);
}

TEST(SimulatorSettingsRead, WhatTheSimulatorReads) {
    // The first `[FLYER]` block counts, whatever its letter case, and in it the first line of a
    // key: `tailGunnerBase` is 10, not the 30 after it. `12x` reads as 12, 5000 is clamped to 800,
    // and `lots` reads as 0, which is clamped to 1.
    const SimulatorSettings s = ReadSimulatorSettings(
        IniText("[Other]\ntailGunnerBase=20\n[FLYER]\nBULLETMASSFACTOR=200\ntailgunnerconvergence=5000\n"
                "groundGunnerNoise=lots\ngroundGunnerBase=\n tailGunnerBase = '10' \ntailGunnerBase=30\n"
                "tailGunnerNoise=12x\nbunny=01\n[controls]\nrudderisthirdaxis=1 ;pedals\n"
                "[Flyer]\ngroundGunnerConvergence=9\n"),
        IniText("[Campaign]\r\n MISSIONS = \"120\"\r\n[campaign]\r\nmissions=9\r\n"));
    // All entries start as `nullopt`, which means that the file gives no value. Comparing the
    // whole array therefore also checks that `GroundGunnerBase`, empty in the file, and
    // `GroundGunnerConvergence`, set in the later block, stay unset rather than getting a default.
    std::array<std::optional<int>, GunneryCount> expected{};
    expected[BulletMassFactor] = 200;
    expected[TailGunnerConvergence] = 800;
    expected[GroundGunnerNoise] = 1; // the simulator reads 0
    expected[TailGunnerBase] = 10;
    expected[TailGunnerNoise] = 12;
    EXPECT_EQ(s.Gunnery, expected) << "an empty value, another section and a later block are not read";
    EXPECT_TRUE(s.Bunny);
    EXPECT_TRUE(s.RudderIsThirdAxis);
    // Missions stays text, with the quotes taken off, so the box can hold whatever the player
    // types until OK checks it.
    EXPECT_EQ(s.Missions, "120");

    // The switch is on for the number 1, not for just any number other than 0.
    EXPECT_FALSE(
        ReadSimulatorSettings(IniText("[Controls]\r\nRudderIsThirdAxis=2\r\n"), {}).RudderIsThirdAxis);
}

// A player's installation: the simulator's settings with the player's own lines around the
// screen's keys, and the program's switches.
struct Installation {
    test::SimulatorFolder sim;
    test::TestApp t;
    const std::string simulatorIni = "; tuned by hand\r\n"
                                     "[Display]\r\n"
                                     "width=1024\r\n"
                                     "\r\n"
                                     "[Flyer]\r\n"
                                     "padlock=1\r\n"
                                     "groundGunnerBase=650\r\n"
                                     "GroundGunnerNoise=300\r\n"
                                     "groundGunnerConvergence=90\r\n"
                                     "blackout=0\r\n"
                                     "\r\n"
                                     "[Sound]\r\n"
                                     "volume=80\r\n";
    // This file ends its lines with LF and the simulator's with CRLF, so a save that changed line
    // ends would show in the comparisons.
    const std::string campaignIni = "[campaign]\nmissions=120\nnews=1\n";

    // `t` is built before these files are written, so what the tests see of them is read later,
    // when a form is loaded or saved.
    Installation() {
        sim.write("sk2sim.ini", simulatorIni);
        sim.write("campaign.ini", campaignIni);
        sim.write("vovevir/cmprefs.txt", "BackupsPerformed=Yes\r\nStepTime=1\r\nMinStep=2\r\nMaxStep=9\r\n");
        // Every simulator has these; the icon and the sight are copied into them.
        std::filesystem::create_directories(sim.sim() / "data" / "shellpat");
    }
};

// The rudder key is written even when it is off, and its missing section is added after an empty
// line. Bunny, also off, adds nothing. The gunnery lines keep their spelling and place.
TEST(PreferencesSave, OkWithoutChangesKeepsTheFilesButAddsTheRudderKey) {
    Installation i;
    const PreferencesForm form = LoadPreferencesForm(i.t.app);
    ASSERT_TRUE(SavePreferencesForm(i.t.app, form));
    EXPECT_EQ(i.sim.read("sk2sim.ini"), i.simulatorIni + "\r\n[Controls]\r\nRudderIsThirdAxis=0\r\n");
    EXPECT_EQ(i.sim.read("campaign.ini"), i.campaignIni);
    // `cmprefs.txt` is written out with all its switches: those the file lacked appear as 0, while
    // `BackupsPerformed=Yes` keeps its wording.
    EXPECT_EQ(
        i.sim.read("vovevir/cmprefs.txt"),
        "BackupsPerformed=Yes\r\nawardDecorations=0\r\nawardPromotions=0\r\nmapIconInvisible=0\r\n"
        "mapIconCross=0\r\ncrosshairsVisible=0\r\nStepTime=1\r\nMinStep=2\r\nMaxStep=9\r\ndateChecks=0\r\n");
    EXPECT_TRUE(i.t.ui.messages.empty());
}

// An unset optional stands for Default: saving takes the key's line out of the file instead of
// writing the default number.
TEST(PreferencesSave, TheGroundGunnersDefaultTakesOutTheirThreeKeysAndNothingElse) {
    Installation i;
    PreferencesForm form = LoadPreferencesForm(i.t.app);
    for (int k : {GroundGunnerBase, GroundGunnerNoise, GroundGunnerConvergence})
        form.Simulator.Gunnery[k].reset();
    ASSERT_TRUE(SavePreferencesForm(i.t.app, form));
    std::string expected = i.simulatorIni + "\r\n[Controls]\r\nRudderIsThirdAxis=0\r\n";
    // The expected text is the original with three lines cut out in the file's own spelling, so
    // the capital in `GroundGunnerNoise` matters to `find`.
    for (const char* line :
         {"groundGunnerBase=650\r\n", "GroundGunnerNoise=300\r\n", "groundGunnerConvergence=90\r\n"})
        expected.erase(expected.find(line), std::string(line).size());
    EXPECT_EQ(i.sim.read("sk2sim.ini"), expected);
}

// Removed and added keys meet in one section here. New lines go after the last line of `[Flyer]`
// and before the empty line that parts it from `[Sound]`, so the file keeps its layout.
TEST(PreferencesSave, UnsetGunneryKeysLeaveAndNewOnesJoinTheirSection) {
    Installation i;
    PreferencesForm form = LoadPreferencesForm(i.t.app);
    // The ground gunners' Default, a new tail gunner value, the Easter egg and a new mission count.
    form.Simulator.Gunnery[GroundGunnerBase].reset();
    form.Simulator.Gunnery[GroundGunnerNoise].reset();
    form.Simulator.Gunnery[GroundGunnerConvergence].reset();
    form.Simulator.Gunnery[TailGunnerBase] = 1200;
    form.Simulator.Bunny = true;
    form.Simulator.RudderIsThirdAxis = true;
    form.Simulator.Missions = "200";
    ASSERT_TRUE(SavePreferencesForm(i.t.app, form));
    EXPECT_EQ(i.sim.read("sk2sim.ini"), "; tuned by hand\r\n"
                                        "[Display]\r\n"
                                        "width=1024\r\n"
                                        "\r\n"
                                        "[Flyer]\r\n"
                                        "padlock=1\r\n"
                                        "blackout=0\r\n"
                                        "tailGunnerBase=1200\r\n"
                                        "bunny=1\r\n"
                                        "\r\n"
                                        "[Sound]\r\n"
                                        "volume=80\r\n"
                                        "\r\n"
                                        "[Controls]\r\n"
                                        "RudderIsThirdAxis=1\r\n");
    // The count is replaced in its own line; the LF line ends and the `news` line after it stay.
    EXPECT_EQ(i.sim.read("campaign.ini"), "[campaign]\nmissions=200\nnews=1\n");
}

// Missing ini files are no error: the form loads and the save creates them. Both begin with an
// empty line because a new section is put after one, even in an empty file.
TEST(PreferencesSave, MissingFilesGetTheFixedLayout) {
    test::SimulatorFolder sim;
    test::TestApp t;
    PreferencesForm form = LoadPreferencesForm(t.app);
    // The noise is set after the mass factor and is also written after it; the test above shows
    // the same order for keys joining an existing section.
    form.Simulator.Gunnery[BulletMassFactor] = 180;
    form.Simulator.Gunnery[TailGunnerNoise] = 3;
    form.Simulator.Missions = "50";
    ASSERT_TRUE(SavePreferencesForm(t.app, form));
    EXPECT_EQ(sim.read("sk2sim.ini"), "\r\n[Flyer]\r\nbulletMassFactor=180\r\ntailGunnerNoise=3\r\n\r\n["
                                      "Controls]\r\nRudderIsThirdAxis=0\r\n");
    EXPECT_EQ(sim.read("campaign.ini"), "\r\n[campaign]\r\nmissions=50\r\n");
}

// Both step boxes must hold numbers before they are compared, so `x` and `0` name the Min box and
// not the range. Step numbers are checked before missions, as the last row shows: with `abc` and
// 999 both wrong, the message is about `abc` alone.
TEST(PreferencesSave, WhatIsNoWholeNumberInRangeOrNoRisingStepRangeIsRefusedWithNothingWritten) {
    const std::string range = "Max Step Time must be greater than Min Step Time";
    const std::string minStep = "Min. time step (days) must be a whole number from 0 to 365.";
    const std::string maxStep = "Max. time step (days) must be a whole number from 0 to 365.";
    const std::string missions = "Missions must be a whole number from 1 to 250.";
    struct Case {
        int stepTime;
        // The boxes are passed on as typed text. That is why a leading blank, as in ` 7`, can be
        // refused while `007` is accepted for missions.
        const char* min;
        const char* max;
        const char* missions; // typed; nullptr leaves the file's 120
        std::string refusal;  // empty: saved
    };
    const Case cases[] = {
        {1, "5", "5", nullptr, range},
        {1, "6", "5", nullptr, range},
        {1, "", "", nullptr, minStep},
        {1, "x", "0", nullptr, minStep},
        {1, "2days", "10", nullptr, minStep},
        {1, "-1", "10", nullptr, minStep},
        {1, "0", "366", nullptr, maxStep},
        {1, "0", " 7", nullptr, maxStep},
        {1, "0", "1", nullptr, ""},
        {1, "0", "365", nullptr, ""},
        // The range is only used with Step Time on; without it the boxes may be empty, but what
        // they hold is still a number.
        {0, "", "", nullptr, ""},
        {0, "9", "3", nullptr, ""},
        {0, "abc", "", nullptr, minStep},
        {0, "", "1.5", nullptr, maxStep},
        {0, "", "", "250", ""},
        {0, "", "", "007", ""},
        {0, "", "", "251", missions},
        {0, "", "", "0", missions},
        {0, "", "", "", missions},
        {0, "", "", "12x", missions},
        {1, "abc", "1", "999", minStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.min) + " " + c.max + " step time " + std::to_string(c.stepTime) +
                     " missions " + (c.missions ? c.missions : "-"));
        // Every case gets a fresh installation, so a row that saves cannot change the files of the
        // next one.
        Installation i;
        PreferencesForm form = LoadPreferencesForm(i.t.app);
        form.Switches.StepTime = c.stepTime;
        form.Switches.MinStep = c.min;
        form.Switches.MaxStep = c.max;
        // With this switch on and a sight file in the program folder, an accepted save has
        // something to copy into `data`. A refused one must not leave it there, which is checked
        // last.
        form.Switches.crosshairsVisible = 1;
        if (c.missions) form.Simulator.Missions = c.missions;
        i.sim.write("vovevir/sk2sight.inf", "sight");
        // The text is taken after loading and just before the save, so the comparison covers what
        // the save itself does.
        const std::string prefsBefore = i.sim.read("vovevir/cmprefs.txt");
        EXPECT_EQ(SavePreferencesForm(i.t.app, form), c.refusal.empty());
        if (c.refusal.empty()) {
            EXPECT_TRUE(i.t.ui.messages.empty());
            // For accepted rows the result and the silence are enough; the contents of saved files
            // are compared in other tests.
            continue;
        }
        EXPECT_EQ(i.t.ui.messages, Lines{c.refusal});
        EXPECT_EQ(i.sim.read("sk2sim.ini"), i.simulatorIni);
        EXPECT_EQ(i.sim.read("campaign.ini"), i.campaignIni);
        EXPECT_EQ(i.sim.read("vovevir/cmprefs.txt"), prefsBefore);
        EXPECT_FALSE(i.sim.exists("data/sk2sight.inf"));
    }

    // A number the file holds is the player's own: kept when it was not changed.
    Installation i;
    i.sim.write("campaign.ini", "[campaign]\r\nmissions=999\r\n");
    ASSERT_TRUE(SavePreferencesForm(i.t.app, LoadPreferencesForm(i.t.app)));
    EXPECT_EQ(i.sim.read("campaign.ini"), "[campaign]\r\nmissions=999\r\n");
}

// The loop runs once with a folder and once with a named pipe in place of `sk2sim.ini`, each in a
// fresh installation.
TEST(PreferencesSave, AFileThatCannotBeReadOrWrittenIsNamedLeftAloneAndTheOthersAreStillSaved) {
    for (const bool folder : {true, false}) {
        Installation i;
        const std::filesystem::path ini = i.sim.sim() / "sk2sim.ini";
        std::filesystem::remove(ini);
        // Nothing can replace a folder; a pipe is no file to read, and written from nothing the
        // player's settings would be lost.
        if (folder) {
            std::filesystem::create_directory(ini);
        } else {
#if defined(_WIN32)
            continue; // Windows has no named pipes in the file system
#else
            ASSERT_EQ(::mkfifo(ini.c_str(), 0644), 0);
#endif
        }
        // Opening a pipe to read normally waits until someone writes to it, and nobody does here.
        // Loading must therefore get past the pipe without such a wait, or the test would hang.
        PreferencesForm form = LoadPreferencesForm(i.t.app);
        form.Simulator.Missions = "90";
        // The result is true although one file failed: it says that the form was accepted. What
        // could not be saved is told through the message, so a caller must not take true to mean
        // that all files were written.
        EXPECT_TRUE(SavePreferencesForm(i.t.app, form));
        EXPECT_EQ(i.t.ui.messages,
                  Lines{std::string(SettingsNotSaved) + "\n" + files::NativePath("..\\sk2sim.ini")});
        // The folder or pipe must still be what it was, neither removed nor replaced by a regular
        // file.
        EXPECT_EQ(std::filesystem::status(ini).type(),
                  folder ? std::filesystem::file_type::directory : std::filesystem::file_type::fifo);
        EXPECT_EQ(i.sim.read("campaign.ini"), "[campaign]\nmissions=90\nnews=1\n");
    }
}

// The switches make the two obstacles meet different steps: the cross is to be copied over the
// icon, and the sight, switched off, is to be deleted.
TEST(PreferencesSave, AnIconOrSightThatCannotBePutInPlaceIsNamed) {
    Installation i;
    i.sim.write("vovevir/cross.pba", "cross");
    i.sim.write("vovevir/sk2sight.inf", "simple sight");
    // Folders where the simulator's files should be: neither a copy nor a delete can replace them.
    std::filesystem::create_directories(i.sim.sim() / "data" / "shellpat" / "planicon.pba");
    std::filesystem::create_directories(i.sim.sim() / "data" / "sk2sight.inf");
    PreferencesForm form = LoadPreferencesForm(i.t.app);
    form.Switches.mapIconInvisible = 0;
    form.Switches.mapIconCross = 1;
    form.Switches.crosshairsVisible = 0;
    ASSERT_TRUE(SavePreferencesForm(i.t.app, form));
    // Both failures are gathered into one message, the icon first, with a path on each line.
    EXPECT_EQ(i.t.ui.messages, Lines{std::string(SettingsNotSaved) + "\n" + files::NativePath(MapIconFile) +
                                     "\n" + files::NativePath(GunSightFile)});
    // The switches take effect in the running program even though the icon itself could not be put
    // in place.
    EXPECT_EQ(i.t.app.prefs.mapIconCross, 1) << "the other settings are still saved";
}

// Neither icon switch on means no icon file at all, and crosshairs off means no sight file. In the
// last row the two differ: the cross has no source, so the old icon stays, but deleting the sight
// needs no source and still happens.
TEST(PreferencesSave, MapIconAndGunSightFollowTheSwitches) {
    struct Case {
        int invisible, cross, crosshairs;
        bool sources;     // the program folder has blank.pba, cross.pba and sk2sight.inf
        const char* icon; // what "..\data\shellpat\planicon.pba" holds afterwards, "" for none
        const char* sight;
    };
    const Case cases[] = {
        {1, 0, 1, true, "blank", "simple sight"},
        {0, 1, 0, true, "cross", ""},
        {0, 0, 0, true, "", ""},
        // A source the program folder lacks is skipped: the simulator's files stay as they were.
        {1, 0, 1, false, "installed icon", "custom sight"},
        {0, 1, 0, false, "installed icon", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.invisible << c.cross << c.crosshairs << c.sources);
        Installation i;
        i.sim.write("data/shellpat/planicon.pba", "installed icon");
        i.sim.write("data/sk2sight.inf", "custom sight");
        if (c.sources) {
            i.sim.write("vovevir/blank.pba", "blank");
            i.sim.write("vovevir/cross.pba", "cross");
            i.sim.write("vovevir/sk2sight.inf", "simple sight");
        }
        PreferencesForm form = LoadPreferencesForm(i.t.app);
        form.Switches.mapIconInvisible = c.invisible;
        form.Switches.mapIconCross = c.cross;
        form.Switches.crosshairsVisible = c.crosshairs;
        ASSERT_TRUE(SavePreferencesForm(i.t.app, form));
        // A missing file is compared as an empty string, so one column of the table covers both
        // contents and absence.
        EXPECT_EQ(i.sim.exists("data/shellpat/planicon.pba") ? i.sim.read("data/shellpat/planicon.pba") : "",
                  c.icon);
        EXPECT_EQ(i.sim.exists("data/sk2sight.inf") ? i.sim.read("data/sk2sight.inf") : "", c.sight);
        EXPECT_EQ(i.t.app.prefs.mapIconCross, c.cross) << "the switches are read back";
        // The file says `Yes`, which is read as 1, and saving the screen's switches must leave it
        // so.
        EXPECT_EQ(i.t.app.prefs.BackupsPerformed, 1) << "not the screen's to clear";
    }
}

// The program keeps the simulator's own files aside before putting its icon or sight in their
// place. The steps below build on each other, so their order matters.
TEST(PreferencesSave, TheSimulatorsIconAndSightComeBackWhenTheProgramTakesItsOwnAway) {
    Installation i;
    i.sim.write("data/shellpat/planicon.pba", "simulator's icon");
    // The sight is 1,048,576 bytes long, so the comparison further down shows that a large file
    // comes back whole.
    i.sim.write("data/sk2sight.inf", std::string(1 << 20, 's'));
    i.sim.write("vovevir/blank.pba", "blank");
    i.sim.write("vovevir/cross.pba", "cross");
    i.sim.write("vovevir/sk2sight.inf", "simple sight");
    // The lambda returns nothing, so `ASSERT` may be used in it, but a failure there leaves the
    // lambda and not the test.
    const auto save = [&](int invisible, int cross, int crosshairs) {
        PreferencesForm form = LoadPreferencesForm(i.t.app);
        form.Switches.mapIconInvisible = invisible;
        form.Switches.mapIconCross = cross;
        form.Switches.crosshairsVisible = crosshairs;
        ASSERT_TRUE(SavePreferencesForm(i.t.app, form));
    };
    // The blank icon and the simple sight replace the simulator's files, which have to be kept at
    // this point to be found again later.
    save(1, 0, 1);
    save(0, 1, 1); // the program's blank icon is no original
    EXPECT_EQ(i.sim.read("data/shellpat/planicon.pba"), "cross");
    EXPECT_EQ(i.sim.read("data/sk2sight.inf"), "simple sight");
    // With both icon switches off, the installed icon is the program's own cross, so it gives way
    // to the kept original instead of leaving nothing.
    save(0, 0, 0);
    EXPECT_EQ(i.sim.read("data/shellpat/planicon.pba"), "simulator's icon");
    EXPECT_EQ(i.sim.read("data/sk2sight.inf"), std::string(1 << 20, 's'));
    // No message so far also means that the list compared at the end holds just the one from the
    // last save.
    EXPECT_TRUE(i.t.ui.messages.empty());

    // An icon that is not the program's goes when the switch says so, but is kept first.
    save(0, 0, 0);
    EXPECT_FALSE(i.sim.exists("data/shellpat/planicon.pba"));
    // The kept copy has the same path below `originals` as the file has below the simulator
    // folder.
    EXPECT_EQ(i.sim.read("vovevir/skbackup/originals/data/shellpat/planicon.pba"), "simulator's icon");
    // A second one cannot be kept beside it: it stays, and is named.
    i.sim.write("data/shellpat/planicon.pba", "player's icon");
    save(0, 0, 0);
    EXPECT_EQ(i.sim.read("data/shellpat/planicon.pba"), "player's icon");
    EXPECT_EQ(i.sim.read("vovevir/skbackup/originals/data/shellpat/planicon.pba"), "simulator's icon");
    // The save still returns true, as the lambda asserts; the icon left in place is told through
    // this message.
    EXPECT_EQ(i.t.ui.messages, Lines{std::string(SettingsNotSaved) + "\n" + files::NativePath(MapIconFile)});
}

} // namespace
