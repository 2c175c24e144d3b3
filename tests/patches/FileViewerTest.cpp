// What the file viewer makes of names and record tables.

#include <gtest/gtest.h>

#include "fixtures/Fixtures.h"
#include "model/AppState.h"
#include "patches/FileViewer.h"

namespace vv::patches {
namespace {

// The name "mp" is shorter than three characters and must give None without reading before its
// start.
TEST(FileViewer, TheLastThreeCharactersChooseTheViewWhateverTheirCase) {
    const std::pair<const char*, ViewKind> cases[] = {
        {"a.bmp", ViewKind::Picture},   {"B.ICO", ViewKind::Picture},     {"x.dml", ViewKind::Picture},
        {"x.dts", ViewKind::Picture},   {"x.aph", ViewKind::Picture},     {"readme.TXT", ViewKind::Text},
        {"sk2sim.ini", ViewKind::Text}, {"sk2sight.inf", ViewKind::Text}, {"engine.Wav", ViewKind::Wave},
        {"pilots.dat", ViewKind::None}, {"mp", ViewKind::None},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(ViewKindOf(name), kind) << name;
}

TEST(FileViewer, BitmapOwnersComeFromTheOwnerTableOrTheDefaultScheme) {
    AppState app;
    const OwnerTable none;
    // The second pair of digits is the aircraft type, the third holds the part and the last is the
    // owner. Without an owner table the owner's code, 02, stands in place of a name.
    EXPECT_EQ(BitmapDescription("03010202.bmp", none), "Aviatik CI Upper Wing, bottom 02");

    const OwnerTable owners = ReadOwnerTable(
        fixtures::PilotNamesFile({{0x02, "Jasta 3"}, {0x0A, "Jasta 11"}, {0x03, "Jasta 4"}}), false);
    EXPECT_EQ(BitmapDescription("03010202.bmp", owners), "Aviatik CI Upper Wing, bottom Jasta 3");
    // Codes from file names may be written in lower case.
    EXPECT_EQ(BitmapDescription("030a020a.BMP", owners), "Fokker Dr1 Upper Wing, bottom Jasta 11");
    // The table has a name for 03, but the third pair is 10 and not 00, which selects the default
    // scheme. The three blanks are the two that pad the part name and the one that separates the
    // texts.
    EXPECT_EQ(BitmapDescription("031B1003.bmp", owners), "SPAD XIII Fuselage   Default American");
    // An unknown type leaves no name of an earlier lookup behind.
    EXPECT_EQ(BitmapDescription("03ff0203.bmp", owners), " Upper Wing, bottom Jasta 4");
    // A name without the digits, or with too few of them, gives no description at all.
    EXPECT_EQ(BitmapDescription("hangar.bmp", owners), "");
    EXPECT_EQ(BitmapDescription("0301.bmp", owners), "");
}

TEST(FileViewer, RecordTablesListWhatTheyHold) {
    AppState app;
    const OwnerTable owners = ReadOwnerTable(fixtures::PilotNamesFile({{0x0A, "Jasta 11"}}), false);
    // Both numbers of a record are stored lowest byte first: 1, 2, 3, 4 reads as 04030201, and 5,
    // 6, 7, AB as AB070605. The second number is the file that replaces the first.
    const fixtures::Bytes except =
        fixtures::RecordTableFile({{1, 2, 3, 4, 5, 6, 7, 0xAB}, {0x10, 0, 0, 0, 0x20, 0, 0, 0}});
    EXPECT_EQ(TableLines(TableKind::Except, except, owners),
              (std::vector<std::string>{"AB070605 replaces 04030201", "00000020 replaces 00000010"}));
    EXPECT_EQ(
        TableLines(TableKind::FileList, fixtures::RecordTableFile({{0x02, 0x02, 0x01, 0x03}}), owners),
        std::vector<std::string>{"03010202"});
    // Byte 0 is the aircraft type and byte 4 the squadron, shown in the opposite order: 1B and C8
    // give C81B. C8 has no name in the table, hence the two blanks in a row.
    EXPECT_EQ(TableLines(TableKind::PlaneSquadrons,
                         fixtures::RecordTableFile({{0x0A, 0, 0, 0, 0x0A}, {0x1B, 0, 0, 0, 0xC8}}), owners),
              (std::vector<std::string>{"0A0A Jasta 11 Fokker Dr1", "C81B  SPAD XIII"}));

    // Short or lying files: what they hold, and nothing for a count of 0 or a file without a header.
    EXPECT_EQ(
        TableLines(TableKind::Except, fixtures::RecordTableFile({{1, 2, 3, 4, 5, 6, 7, 8}}, 5), owners)
            .size(),
        1u);
    // Without its last byte the second record has three of its four bytes, so only the first is
    // listed.
    fixtures::Bytes cut = fixtures::RecordTableFile({{1, 2, 3, 4}, {5, 6, 7, 8}});
    cut.pop_back();
    EXPECT_EQ(TableLines(TableKind::FileList, cut, owners).size(), 1u);
    EXPECT_TRUE(
        TableLines(TableKind::FileList, fixtures::RecordTableFile({{1, 2, 3, 4}}, 0), owners).empty());
    EXPECT_TRUE(TableLines(TableKind::FileList, fixtures::Bytes(10, 0xFF), owners).empty());
}

TEST(FileViewer, OwnerTablesReadAsManyRecordsAsTheFileHolds) {
    // The masked value is 255, the last record of the table.
    fixtures::Bytes names = fixtures::PilotNamesFile({{0x02, "Jasta 3"}, {0x1FF & 0xFF, "Last"}});
    const OwnerTable full = ReadOwnerTable(names, false);
    ASSERT_EQ(full.size(), 256u);
    EXPECT_EQ(full[2].Code, "02");
    EXPECT_EQ(full[2].Name, "Jasta 3");
    EXPECT_EQ(full[255].Code, "FF");

    // The header takes 100 bytes and each record 41, so these 243 bytes hold three whole records
    // and 20 bytes of a fourth, which is dropped. The 50 bytes below do not even fill the header.
    names.resize(100 + 41 * 3 + 20);
    EXPECT_EQ(ReadOwnerTable(names, false).size(), 3u);
    EXPECT_TRUE(ReadOwnerTable(fixtures::Bytes(50, 0), false).empty());

    AppState app;
    const auto lines =
        TableLines(TableKind::PilotNames, fixtures::PilotNamesFile({{0x2A, "Nieuport 28"}}), {});
    ASSERT_EQ(lines.size(), 256u);
    EXPECT_EQ(lines[0x2A], "002A Nieuport 28");
}

TEST(FileViewer, ASoundIsDescribedByTheLastLineForItsFirstEightCharacters) {
    // The first eight characters are the key, compared without regard to case. Both engine lines
    // match engine01, and the later one wins. The path only heads the result; the lookup uses the
    // bare name.
    const std::vector<std::string> lines = {"engine01 Rotary engine", "ENGINE01 Rotary engine, running",
                                            "gun00001 Spandau"};
    EXPECT_EQ(SoundDescription(lines, "/sim/engine01.wav", "engine01.wav"),
              "/sim/engine01.wav: Rotary engine, running");
    EXPECT_EQ(SoundDescription(lines, "/sim/wind.wav", "wind.wav"), "");
}

} // namespace
} // namespace vv::patches
