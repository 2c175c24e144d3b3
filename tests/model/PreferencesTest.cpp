/*
 * Checks how preferences are parsed from text lines, written to cmprefs.txt and read back. Parsing
 * can only set a switch, so what a file leaves out keeps the value it had. The file tests use a
 * new TestApp for each reading, so that the values seen come from the file and not from earlier
 * state.
 */
#include <gtest/gtest.h>

#include "model/Preferences.h"
#include "model/TestSupport.h"

using namespace vv;

namespace {

TEST(Preferences, OnlyExactWholeLinesSetSwitchesAndNothingClearsOne) {
    Preferences p;
    p.mapIconCross = 1; // set before: no line of the file may clear it
    // A switch needs its line to match exactly: a trailing space, 01 for 1, a small y in yes or a
    // kept line end all leave it at 0. MinStep and MaxStep take whatever follows the equals sign,
    // even nothing.
    ApplyPreferenceLines(p, {"awardDecorations=1", "awardPromotions=1 ", "mapIconCross=0", "StepTime=01",
                             "dateChecks=1", "MinStep=3", "MaxStep=", "junk", "BackupsPerformed=yes",
                             "crosshairsVisible=1\n"});
    EXPECT_EQ(p.awardDecorations, 1);
    EXPECT_EQ(p.awardPromotions, 0);
    EXPECT_EQ(p.mapIconCross, 1);
    EXPECT_EQ(p.StepTime, 0);
    EXPECT_EQ(p.dateChecks, 1);
    EXPECT_EQ(p.MinStep, "3");
    EXPECT_EQ(p.MaxStep, "");
    EXPECT_EQ(p.BackupsPerformed, 0);
    EXPECT_EQ(p.crosshairsVisible, 0);
}

TEST(Preferences, WritesTheFixedLinesInOrderAndReadsThemBack) {
    test::SimulatorFolder sim;
    test::TestApp t;
    t.app.prefs.awardPromotions = 1;
    t.app.prefs.MinStep = "1";
    t.app.prefs.MaxStep = "10";
    ASSERT_TRUE(WritePreferences(t.app));
    EXPECT_EQ(sim.read("vovevir/cmprefs.txt"),
              "awardDecorations=0\r\nawardPromotions=1\r\nmapIconInvisible=0\r\nmapIconCross=0\r\n"
              "crosshairsVisible=0\r\nStepTime=0\r\nMinStep=1\r\nMaxStep=10\r\ndateChecks=0\r\n");
    t.app.prefs.BackupsPerformed = 1;
    ASSERT_TRUE(WritePreferences(t.app));
    // Nine lines are fixed; the tenth, BackupsPerformed, is written only when it is set, and then
    // it comes first.
    EXPECT_EQ(PreferenceLines(t.app.prefs).size(), 10u);
    EXPECT_EQ(sim.read("vovevir/cmprefs.txt").rfind("BackupsPerformed=Yes\r\n", 0), 0u);

    test::TestApp fresh;
    ReadPreferences(fresh.app);
    EXPECT_EQ(fresh.app.prefs.awardPromotions, 1);
    EXPECT_EQ(fresh.app.prefs.BackupsPerformed, 1);
    EXPECT_EQ(fresh.app.prefs.MaxStep, "10");
}

TEST(Preferences, BadFilesChangeNothing) {
    test::SimulatorFolder sim;
    // The length given to the second string keeps its leading NUL, which would otherwise end the
    // string at once.
    for (const std::string& content : {std::string("awardDecorations=1\nStepTime=1\n"), // LF only: no lines
                                      std::string("\x00\xff\x01garbage\r\x80\r\n", 13), std::string()}) {
        sim.write("vovevir/cmprefs.txt", content);
        test::TestApp t;
        ReadPreferences(t.app);
        EXPECT_EQ(t.app.prefs.awardDecorations, 0);
        EXPECT_EQ(t.app.prefs.StepTime, 0);
        EXPECT_EQ(sim.read("vovevir/cmprefs.txt"), content) << "reading never rewrites the file";
    }
    // A missing file is created empty.
    std::filesystem::remove(sim.program() / "cmprefs.txt");
    test::TestApp t;
    ReadPreferences(t.app);
    EXPECT_EQ(sim.read("vovevir/cmprefs.txt"), "");
}

} // namespace
