// The ini files as the simulator's profile functions read them, and edits that change only the
// bytes they name. Every expectation of a read here was taken from those functions as Wine runs
// them (the profile_api test compares the program with them on whole files).
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "model/TestSupport.h"
#include "settings/IniFile.h"

using namespace vv;

namespace {

TEST(ProfileRead, NamesValuesAndLinesAsTheFunctionsReadThem) {
    struct Case {
        const char* file;
        const char* section;
        const char* key;
        std::optional<std::string> value; // nullopt: the functions give the default
    };
    const Case cases[] = {
        // Blanks and tabs around names and values, and letter case.
        {"[Flyer]\r\n  groundGunnerBase = 650\r\n", "Flyer", "groundGunnerBase", "650"},
        {"[ flyer ]\r\n\tGROUNDGUNNERBASE\t=\t650 \r\n", "FLYER", "groundgunnerbase", "650"},
        {"[Flyer]\r\n\x0b\x0ck=1\x1a\r\n", "Flyer", "k", "1"},
        {"[Flyer]\r\n\xa0k=1\r\n", "Flyer", "k", std::nullopt}, // no blank in the code page's text
        // Only the first section of a name, and in it the first line of a key.
        {"[Flyer]\r\nk=650\r\nK=700\r\n", "Flyer", "k", "650"},
        {"[Flyer]\r\na=1\r\n[Flyer]\r\nk=9\r\n", "Flyer", "k", std::nullopt},
        {"[Other]\r\nk=100\r\n[Flyer]\r\nk=650\r\n", "Flyer", "k", "650"},
        {"k=1\r\n[Flyer]\r\n", "Flyer", "k", std::nullopt},
        {"k=1\r\n[Flyer]\r\n", "", "k", "1"}, // lines before the first section: the nameless one
        // What starts a section: "[" and a last "]", whatever follows it.
        {"[Flyer] ; mine\r\nk=1\r\n", "Flyer", "k", "1"},
        {"[a]b]c\r\nk=1\r\n", "a]b", "k", "1"},
        {"[Flyer]\r\n[bad\r\nk=1\r\n", "Flyer", "k", "1"},
        {"[Flyer]\r\n[bad\r\nk=1\r\n", "bad", "k", std::nullopt},
        // Quotes, comments, lines without "=".
        {"[Flyer]\r\nk=\"650\"\r\n", "Flyer", "k", "650"},
        {"[Flyer]\r\nk='1'\r\n", "Flyer", "k", "1"},
        {"[Flyer]\r\nk=\"x\r\n", "Flyer", "k", "\"x"},
        {"[Flyer]\r\nk=\"\r\n", "Flyer", "k", "\""},
        {"[Flyer]\r\nk=''\r\n", "Flyer", "k", ""},
        {"[Flyer]\r\nk=1 ;pedals\r\n", "Flyer", "k", "1 ;pedals"},
        {"[Flyer]\r\n;k=5\r\n", "Flyer", ";k", "5"},
        {"[Flyer]\r\nk\r\n", "Flyer", "k", std::nullopt},
        {"[Flyer]\r\nk=\r\n", "Flyer", "k", ""},
        // Line ends of every kind, a byte order mark, no end at the end.
        {"[Flyer]\rk=2", "Flyer", "k", "2"},
        {"[Flyer]\n\rk=2\r\r\n\n", "Flyer", "k", "2"},
        {"\xEF\xBB\xBF[Flyer]\r\nk=2\r\n", "Flyer", "k", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.file)) + " " + c.section + "/" + c.key);
        EXPECT_EQ(IniText(c.file).value(c.section, c.key), c.value);
    }
    EXPECT_EQ(IniText("[Flyer]\r\nk=\r\n").number("Flyer", "k", 800), 800) << "an empty value is the default";
    EXPECT_EQ(IniText("[Flyer]\r\nk='' \r\n").number("Flyer", "k", 800), 800);
    EXPECT_EQ(IniText("[Flyer]\r\nk=abc\r\n").number("Flyer", "k", 800), 0);
    EXPECT_EQ(IniText("[Flyer]\r\nk=\" -5\"\r\n").number("Flyer", "k", 800), -5);
}

TEST(ProfileRead, NumbersAsTheSystemReadsThem) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"12x", 12},
        {"01", 1},
        {"1 ;pedals", 1},
        {"5000", 5000},
        {"-3", -3},
        {"+7", 7},
        {"abc", 0},
        {"- 5", 0},
        {"+-3", 0},
        {"12.7", 12},
        {"1e3", 1},
        {"0x1F", 31},
        {"0X1F", 0},
        {"0b101", 5},
        {"0o17", 15},
        {"0x", 0},
        {"4294967297", 1},
        {"2147483648", -2147483648},
        {"-2147483649", 2147483647},
        // Only 29 characters are read.
        {"000000000000000000000000000012", 1},
        {"00000000000000000000000000001234", 1},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(ProfileNumber(text), number) << text;
}

TEST(IniEdit, AnyBytesAreWrittenBackAsTheyCame) {
    std::mt19937 random(11);
    for (const char* alphabet : std::initializer_list<const char*>{"[]=;\"' \t\r\nkK1", nullptr}) {
        std::string noise(20000, '\0');
        for (char& c : noise)
            c = alphabet ? alphabet[random() % std::strlen(alphabet)] : static_cast<char>(random() % 256);
        EXPECT_EQ(IniText(noise).bytes(), noise);
        EXPECT_EQ(IniText("\xEF\xBB\xBF" + noise).bytes(), "\xEF\xBB\xBF" + noise);
    }
}

TEST(IniEdit, AValueChangesAtTheLineTheFunctionsReadAndNothingElse) {
    struct Case {
        const char* before;
        const char* after; // of setting Flyer/groundGunnerBase to 1234
    };
    const Case cases[] = {
        // The line's own spelling, blanks and end are kept; what followed the value is not.
        {"[flyer]\r\n  GroundGunnerBase = 650 ;mine\r\n", "[flyer]\r\n  GroundGunnerBase = 1234\r\n"},
        {"[Flyer]\nk\ngroundGunnerBase \n", "[Flyer]\nk\ngroundGunnerBase=1234\n"},
        {"[Flyer]\rgroundGunnerBase=\"650\"", "[Flyer]\rgroundGunnerBase=1234"},
        // Later lines of the key, later blocks of the section and other sections stay.
        {"[Other]\r\ngroundGunnerBase=100\r\n[Flyer]\r\ngroundGunnerBase=650\r\ngroundGunnerBase=700\r\n"
         "[Flyer]\r\ngroundGunnerBase=9\r\n",
         "[Other]\r\ngroundGunnerBase=100\r\n[Flyer]\r\ngroundGunnerBase=1234\r\ngroundGunnerBase=700\r\n"
         "[Flyer]\r\ngroundGunnerBase=9\r\n"},
        // A key the functions do not see goes after the last line of the first block.
        {"[Flyer]\r\na=1\r\n\r\n; next\r\n\r\n[Flyer]\r\ngroundGunnerBase=9\r\n",
         "[Flyer]\r\na=1\r\ngroundGunnerBase=1234\r\n\r\n; next\r\n\r\n[Flyer]\r\ngroundGunnerBase=9\r\n"},
        {"[Flyer]\na=1", "[Flyer]\na=1\ngroundGunnerBase=1234\n"},
        {"\xEF\xBB\xBF[Flyer]\r\n", "\xEF\xBB\xBF[Flyer]\r\ngroundGunnerBase=1234\r\n"},
        // A missing section at the end, after an empty line, ending its lines as the file does.
        {"", "\r\n[Flyer]\r\ngroundGunnerBase=1234\r\n"},
        {"groundGunnerBase=5\n[Sound]\nv=1",
         "groundGunnerBase=5\n[Sound]\nv=1\n\n[Flyer]\ngroundGunnerBase=1234\n"},
        {"[Sound]\rv=1\r\r", "[Sound]\rv=1\r\r[Flyer]\rgroundGunnerBase=1234\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.before)));
        IniText text(c.before);
        text.set("Flyer", "groundGunnerBase", "1234");
        EXPECT_EQ(text.bytes(), c.after);
        EXPECT_EQ(text.value("Flyer", "groundGunnerBase"), "1234");
    }
}

TEST(IniEdit, ARemovedKeyLeavesTheFirstBlockWhollySoTheDefaultApplies) {
    IniText text("k=1\r\n[Flyer]\r\nK=1\r\na=2\r\n k = 3\r\n[Flyer]\r\nk=4\r\n[Other]\r\nk=5\r\n");
    text.remove("flyer", "k");
    EXPECT_EQ(text.bytes(), "k=1\r\n[Flyer]\r\na=2\r\n[Flyer]\r\nk=4\r\n[Other]\r\nk=5\r\n");
    EXPECT_EQ(text.value("Flyer", "k"), std::nullopt);
    text.remove("Missing", "k");
    EXPECT_EQ(text.bytes(), "k=1\r\n[Flyer]\r\na=2\r\n[Flyer]\r\nk=4\r\n[Other]\r\nk=5\r\n");
}

TEST(IniFiles, AMissingFileIsCreatedEmptyAndOthersAreReadWhole) {
    test::SimulatorFolder sim;
    const auto missing = ReadIniFile("..\\campaign.ini");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->bytes(), "");
    EXPECT_TRUE(sim.exists("campaign.ini"));

    // 10 MB with a line of 100000 characters, read and written back.
    const std::string longLine(100000, 'x');
    std::string big = "[Flyer]\r\n" + longLine + "\r\ngroundGunnerBase=650\r\n";
    while (big.size() < 10'000'000) big += "filler=0123456789012345678901234567890123456789\r\n";
    sim.write("sk2sim.ini", big);
    auto read = ReadIniFile("..\\sk2sim.ini");
    ASSERT_TRUE(read);
    read->set("Flyer", "groundGunnerBase", "800");
    ASSERT_TRUE(WriteIniFile("..\\sk2sim.ini", *read));
    std::string expected = big;
    expected.replace(expected.find("650"), 3, "800");
    EXPECT_EQ(sim.read("sk2sim.ini"), expected);

    // Text in UTF-16 is not the program's to edit.
    sim.write("sk2sim.ini", std::string("\xFF\xFE[\0F\0]\0", 8));
    EXPECT_FALSE(ReadIniFile("..\\sk2sim.ini"));
}

} // namespace
