// Splitting script lines and the transcript's text formats.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptLine.h"
#include "Transcript.h"

namespace vv::script {
namespace {

using Words = std::vector<std::string>;

// A `#` starts a comment where it is the first thing on the line after blanks; in `type F.T #5` it
// is an ordinary character of a word. Quotes may open in the middle of a word, so `a"b c"d`
// becomes the one word `ab cd`, and an empty pair of quotes still counts as a word.
TEST(ScriptLine, SplitsWordsQuotesAndEscapes) {
    const struct {
        const char* line;
        Words words;
    } cases[] = {
        {"click FORM3.Command6", {"click", "FORM3.Command6"}},
        {"  \tselect   FORM1.List1\t3  ", {"select", "FORM1.List1", "3"}},
        {"type FORM5.Text1 \"Jasta 11\"", {"type", "FORM5.Text1", "Jasta 11"}},
        {"type FORM5.Text1 \"\"", {"type", "FORM5.Text1", ""}},
        {R"(type F.T "say \"hi\" \\ there")", {"type", "F.T", R"(say "hi" \ there)"}},
        // Backslashes of paths stay as written, quoted or not.
        {R"(cat ..\data\simpatch\pnames.dat)", {"cat", R"(..\data\simpatch\pnames.dat)"}},
        {R"(cat "..\data\my file.txt")", {"cat", R"(..\data\my file.txt)"}},
        // A backslash that ends a quoted word is doubled, since \" is a quote.
        {R"(ls "pilots\\")", {"ls", R"(pilots\)"}},
        {"type F.T a\"b c\"d", {"type", "F.T", "ab cd"}},
        {"type F.T #5", {"type", "F.T", "#5"}},
        {"cat lastdate.txt\r", {"cat", "lastdate.txt"}},
        {"", {}},
        {"   \t ", {}},
        {"# a comment", {}},
        {"   # an indented \"comment", {}},
    };
    for (const auto& c : cases) {
        const ScriptLine line = SplitScriptLine(c.line);
        EXPECT_EQ(line.words, c.words) << c.line;
        // Blank and comment lines are no errors: they give no words and an empty error, which is
        // what tells them from a malformed line.
        EXPECT_EQ(line.error, "") << c.line;
    }
}

// In the second text the last quote is escaped by the backslash before it, so the word is still
// open when the line ends. The words already split are dropped too, so a broken line cannot be run
// with part of its arguments.
TEST(ScriptLine, OpenQuoteIsAnError) {
    for (const char* text : {"type F.T \"open", R"(type F.T "ends in \")", "\""}) {
        const ScriptLine line = SplitScriptLine(text);
        EXPECT_TRUE(line.words.empty()) << text;
        EXPECT_NE(line.error, "") << text;
    }
}

TEST(ScriptLine, ScriptKeepsLineNumbers) {
    const auto lines = SplitScript("fixture empty\r\n\r\n# note\nstart\nclick \"x");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].words, (Words{"fixture", "empty"}));
    EXPECT_TRUE(lines[1].words.empty());
    EXPECT_TRUE(lines[2].words.empty());
    EXPECT_EQ(lines[3].number, 4);
    EXPECT_EQ(lines[3].words, (Words{"start"}));
    EXPECT_EQ(lines[4].number, 5);
    EXPECT_NE(lines[4].error, "");
    EXPECT_TRUE(SplitScript("").empty());
    // A line end at the end of the script closes its last line and does not begin another.
    EXPECT_EQ(SplitScript("start\n").size(), 1u);
}

// Tabs, backslashes and trailing blanks pass through unchanged. As a backslash is not doubled, the
// result is meant for reading: a written `\n` and an escaped line feed look the same.
TEST(ScriptTranscript, EscapesOnlyLineBreaks) {
    EXPECT_EQ(Escape("a\r\nb\nc\rd"), R"(a\r\nb\nc\rd)");
    EXPECT_EQ(Escape("tab\tand \\ stay  "), "tab\tand \\ stay  ");
    EXPECT_EQ(Escape(""), "");
}

// A `string_view` made from a C string ends at its first NUL, so the table below can hold text
// without NUL bytes.
std::vector<std::uint8_t> bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

TEST(ScriptTranscript, CatPartsEndInCrLf) {
    const struct {
        const char* content;
        std::vector<std::string> lines;
    } cases[] = {
        {"0\r\n", {"f| 0"}},
        {"a\r\n\r\nb", {"f| a", "f| ", "f| b (no line end)"}},
        // A lone CR or LF is text of the line, shown escaped.
        {"a\rb\nc\r\n", {R"(f| a\rb\nc)"}},
        {"trailing  \r\n", {"f| trailing  "}},
        {"x\r", {R"(f| x\r (no line end))"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        for (const TextPart& part : SplitCrLf(bytes(c.content)))
            lines.push_back(CatLine("f", part.text, part.ended));
        EXPECT_EQ(lines, c.lines) << Escape(c.content);
    }
}

TEST(ScriptTranscript, HexSixteenBytesALineFromTheOffset) {
    std::vector<std::uint8_t> data;
    // Multiples of 15 give each byte a value of its own and end exactly at the top of the range:
    // 17 * 15 = 255, the FF of the second line.
    for (int i = 0; i < 18; ++i) data.push_back(static_cast<std::uint8_t>(i * 15));
    // The offset is printed in decimal and the bytes in hex. The second line starts 16 bytes on,
    // at 100 + 16 = 116, and is not padded to full width.
    EXPECT_EQ(HexLines("s.dat", data, 100),
              (std::vector<std::string>{"s.dat@100: 00 0F 1E 2D 3C 4B 5A 69 78 87 96 A5 B4 C3 D2 E1",
                                        "s.dat@116: F0 FF"}));
    EXPECT_TRUE(HexLines("s.dat", {}, 0).empty());
}

} // namespace
} // namespace vv::script
