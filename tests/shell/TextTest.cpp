/*
 * Checks the conversion between Windows-1252 bytes and QString in both directions, first over the
 * whole byte range at once, then for chosen pairs, then for characters that have no byte.
 */
#include "shell/Text.h"

#include <gtest/gtest.h>

#include <set>

namespace vv::shell {
namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const QString text = FromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    // The count shows that no two bytes share a character, which a lossless way back needs.
    std::set<char16_t> distinct;
    for (QChar c : text) distinct.insert(c.unicode());
    EXPECT_EQ(distinct.size(), 256u);
    EXPECT_EQ(ToCp1252(text), all);
}

TEST(Cp1252, CharactersMapAsTheCodePageSays) {
    struct Case {
        unsigned char byte;
        char16_t character;
    };
    // 0x81 and 0x9D have no printable character in the code page and are expected as the control
    // characters of the same value.
    const Case cases[] = {
        {'A', u'A'},       {0x80, u'\u20AC'}, {0x8A, u'\u0160'}, {0x92, u'\u2019'},
        {0x96, u'\u2013'}, {0x9F, u'\u0178'}, {0x81, u'\u0081'}, {0x9D, u'\u009D'},
        {0xA0, u'\u00A0'}, {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'},
    };
    for (const Case& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(FromCp1252(byte), QString(QChar(c.character))) << int(c.byte);
        EXPECT_EQ(ToCp1252(QString(QChar(c.character))), byte) << int(c.byte);
    }
    // Split in two because d and a are hexadecimal digits and would otherwise join the \xE9
    // escape.
    EXPECT_EQ(FromCp1252("M\xE9"
                         "daille"),
              QString::fromUtf8("Médaille"));
    EXPECT_EQ(ToCp1252(QString::fromUtf8("Médaille")), "M\xE9"
                                                       "daille");
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach) {
    // A C1 control the code page does not keep, a CJK character, a character outside the basic plane.
    EXPECT_EQ(ToCp1252(QString(QChar(char16_t{0x80}))), "?");
    EXPECT_EQ(ToCp1252(QString::fromUtf8("a\u4E2Db")), "a?b");
    // U+1F6E9 takes two QChars, yet gives one question mark.
    EXPECT_EQ(ToCp1252(QString::fromUtf8("x\U0001F6E9y")), "x?y");
}

} // namespace
} // namespace vv::shell
