// The ini files as lines: how any editor's line ends are read, and how the owned keys are put into
// a file without disturbing the rest of it.
#include <gtest/gtest.h>

#include <random>

#include "model/TestSupport.h"
#include "settings/IniFile.h"

using namespace vv;

namespace {

using Lines = std::vector<std::string>;

Lines split(const std::string& text) {
    return files::SplitAnyLines(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

TEST(IniLines, EveryKindOfLineEndReadsAlike) {
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"CR LF", "[Flyer]\r\nbunny=1\r\n", {"[Flyer]", "bunny=1"}},
        {"LF only", "[Flyer]\nbunny=1\n", {"[Flyer]", "bunny=1"}},
        {"CR only", "[Flyer]\rbunny=1\r", {"[Flyer]", "bunny=1"}},
        {"mixed, blank lines kept", "a\r\n\nb\r\rc\n", {"a", "", "b", "", "c"}},
        {"no end after the last line", "a\r\nb", {"a", "b"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"empty", "", {}},
        {"no line end at all", "no line end at all", {"no line end at all"}},
    };
    for (const Case& c : cases) EXPECT_EQ(split(c.text), c.lines) << c.name;
}

TEST(IniLines, SectionsAndKeysMatchInAnyCase) {
    EXPECT_EQ(IniSectionName("[Flyer]"), "Flyer");
    EXPECT_EQ(IniSectionName("  [ Controls ] ; comment"), "Controls");
    EXPECT_EQ(IniSectionName("[open"), std::nullopt);
    EXPECT_EQ(IniSectionName("key=[x]"), std::nullopt);
    EXPECT_EQ(IniKeyValue("GROUNDGUNNERBASE=650", "groundGunnerBase"), "650");
    EXPECT_EQ(IniKeyValue("groundGunnerBase=", "groundGunnerBase"), "");
    EXPECT_EQ(IniKeyValue("groundGunnerBaseX=1", "groundGunnerBase"), std::nullopt);
    EXPECT_EQ(IniKeyValue("groundGunnerBase", "groundGunnerBase"), std::nullopt);

    const Lines file = {"bunny=7", "[other]", "bunny=8", "[FLYER]", "Bunny=1", "bunny=2", "[Controls]"};
    EXPECT_EQ(LastIniValue(file, "bunny"), "2") << "the last line wins, in whatever section";
    EXPECT_EQ(LastIniValue(file, "missions"), std::nullopt);
}

const std::vector<IniSection> owned = {
    {"Flyer", {{"groundGunnerBase", "800"}, {"tailGunnerBase", std::nullopt}, {"bunny", "1"}}},
    {"Controls", {{"RudderIsThirdAxis", "0"}}},
};

TEST(IniUpdate, OwnedKeysChangeInPlaceAndEveryOtherLineStays) {
    const Lines before = {
        "; the player's notes",
        "[display]",
        "width=1024",
        "[flyer]",
        "GROUNDGUNNERBASE=650", // updated here, in its usual spelling
        "padlock=1",
        "groundgunnerbase=700", // a later duplicate goes
        "tailGunnerBase=500",   // not set: removed
        "",
        "[Sound]",
        "tailGunnerBase=9", // ... wherever it stands
        "volume=80",
        "[Controls]",
        "rudderisthirdaxis=1",
        "joystick=2",
    };
    const Lines after = {
        "; the player's notes",
        "[display]",
        "width=1024",
        "[flyer]",
        "groundGunnerBase=800",
        "padlock=1",
        "bunny=1", // new: after the section's last line, before its blank line
        "",
        "[Sound]",
        "volume=80",
        "[Controls]",
        "RudderIsThirdAxis=0",
        "joystick=2",
    };
    EXPECT_EQ(UpdateIniLines(before, owned), after);
    EXPECT_EQ(UpdateIniLines(after, owned), after) << "a second save changes nothing";
}

TEST(IniUpdate, MissingSectionsAndFilesGetTheFixedLayout) {
    EXPECT_EQ(UpdateIniLines({}, owned), (Lines{"", "[Flyer]", "groundGunnerBase=800", "bunny=1", "",
                                                "[Controls]", "RudderIsThirdAxis=0"}));
    // Only [Controls] is missing: it follows the file's last line after one blank line.
    EXPECT_EQ(UpdateIniLines({"[Flyer]", "padlock=1", ""}, owned),
              (Lines{"[Flyer]", "padlock=1", "groundGunnerBase=800", "bunny=1", "", "[Controls]",
                     "RudderIsThirdAxis=0"}));
    // A section with nothing to write is still there, as an empty one.
    EXPECT_EQ(UpdateIniLines({}, {{"campaign", {{"missions", std::nullopt}}}}), (Lines{"", "[campaign]"}));
    // A key outside its section is updated where it stands; new keys go into the first block of
    // their section.
    EXPECT_EQ(
        UpdateIniLines({"RudderIsThirdAxis=1", "[Flyer]", "a=1", "[Flyer]", "groundGunnerBase=5"}, owned),
        (Lines{"RudderIsThirdAxis=0", "[Flyer]", "a=1", "bunny=1", "[Flyer]", "groundGunnerBase=800", "",
               "[Controls]"}));
}

TEST(IniUpdate, BadFilesAreKeptLineForLine) {
    // Random bytes: every line of the file is still there, in its order, after the owned ones.
    std::mt19937 random(11);
    std::string noise(200000, '\0');
    for (char& c : noise) c = static_cast<char>(random() % 256);
    const Lines before = split(noise);
    const Lines after = UpdateIniLines(before, owned);
    ASSERT_GE(after.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));

    // 10 MB with a line of 100000 characters, read from and written to a file.
    test::SimulatorFolder sim;
    const std::string longLine(100000, 'x');
    std::string big = "[Flyer]\r\n" + longLine + "\r\ngroundGunnerBase=650\r\n";
    while (big.size() < 10'000'000) big += "filler=0123456789012345678901234567890123456789\r\n";
    sim.write("sk2sim.ini", big);
    const Lines read = ReadIniFile("..\\sk2sim.ini").value();
    ASSERT_EQ(read[1], longLine);
    ASSERT_TRUE(files::WriteLines("..\\sk2sim.ini", UpdateIniLines(read, owned)));
    const std::string written = sim.read("sk2sim.ini");
    EXPECT_EQ(written.substr(0, 9 + longLine.size() + 24),
              "[Flyer]\r\n" + longLine + "\r\ngroundGunnerBase=800\r\n");
    EXPECT_EQ(written.size(),
              big.size() + std::string("bunny=1\r\n\r\n[Controls]\r\nRudderIsThirdAxis=0\r\n").size());
}

TEST(IniFiles, AMissingFileIsCreatedEmptyAndGivesNoLines) {
    test::SimulatorFolder sim;
    EXPECT_EQ(ReadIniFile("..\\campaign.ini"), Lines{});
    EXPECT_EQ(sim.read("campaign.ini"), "");
    EXPECT_TRUE(sim.exists("campaign.ini"));
}

} // namespace
