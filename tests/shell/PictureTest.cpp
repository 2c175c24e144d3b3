/*
 * Checks the program's own bitmap decoder against Qt's, and the cached picture behind group box
 * frames. Test images come from pattern, are turned into file bytes by bmp, and are then decoded
 * as they are or after put32 has overwritten a header field. DecodePlainBitmap must give the same
 * picture as Qt for plain 24-bit files and a null image for the rest, while ReadPicture also
 * accepts forms that only Qt reads. The last test works on the application-wide QPixmapCache, so
 * it clears the cache before each stage.
 */
#include "shell/Picture.h"

#include <QApplication>
#include <QBuffer>
#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>

#include <gtest/gtest.h>

#include <cstring>

#include "model/TestSupport.h"

namespace vv::shell {
namespace {

using File = std::vector<std::uint8_t>;

// A picture with a different colour in every pixel, so that a row or a channel out of place shows.
QImage pattern(int width, int height) {
    // Since 37 and 53 are odd, red takes 256 different values over 256 columns and green over 256
    // rows before either repeats.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, (x + y) * 11 % 256));
    return image;
}

File bmp(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "BMP"));
    return File(data.begin(), data.end());
}

// Writes the lowest byte first, as bitmap headers store numbers: -4 becomes FC FF FF FF. The
// caller must leave four bytes from the offset on, as nothing here checks the size.
void put32(File& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Image equality also compares the format, so the result is brought to RGB32, the format
// DecodePlainBitmap gives.
QImage qtRead(const File& b) {
    return QImage::fromData(b.data(), static_cast<int>(b.size())).convertToFormat(QImage::Format_RGB32);
}

TEST(PictureTest, PlainBitmapsDecodeAsQtReadsThem) {
    // Every row padding (width * 3 modulo 4), a single pixel and the size of the program's pictures.
    for (const QSize size : {QSize(1, 1), QSize(2, 3), QSize(3, 2), QSize(4, 4), QSize(5, 7), QSize(640, 480)}) {
        const File file = bmp(pattern(size.width(), size.height()));
        // Bytes 28 and 29 of a bitmap hold the bits per pixel. If Qt wrote another depth, the
        // cases below would no longer test the plain form.
        ASSERT_EQ(file[28], 24) << "Qt writes these as 24-bit bitmaps";
        const QImage decoded = DecodePlainBitmap(file);
        ASSERT_FALSE(decoded.isNull()) << size.width() << "x" << size.height();
        EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
        EXPECT_EQ(decoded, qtRead(file)) << size.width() << "x" << size.height();
        EXPECT_EQ(decoded, pattern(size.width(), size.height()));
    }
}

TEST(PictureTest, TopRowFirstBitmapsAreTurnedTheRightWayUp) {
    const QImage picture = pattern(5, 4);
    // The pixels follow a 14-byte file header and a 40-byte info header, hence 54. Five pixels of
    // 3 bytes make 15, padded to a multiple of four: 16.
    File file = bmp(picture);
    // Rows reversed in the file and the height negative: the same picture.
    const std::size_t at = 54, stride = 16;
    File flipped = file;
    for (std::size_t row = 0; row < 4; ++row)
        std::memcpy(&flipped[at + row * stride], &file[at + (3 - row) * stride], stride);
    put32(flipped, 22, static_cast<std::uint32_t>(-4));
    EXPECT_EQ(DecodePlainBitmap(flipped), picture);
}

TEST(PictureTest, OtherOrDamagedFilesAreLeftToQtsReader) {
    const File good = bmp(pattern(5, 4));
    struct Case {
        const char* what;
        File file;
    };
    std::vector<Case> cases;
    // Each case starts from a fresh copy of the good file, so one header field alone is wrong.
    // Offset 10 is the start of the pixels, 14 the info header's size, 18 the width, 22 the height
    // and 30 the compression.
    auto changed = [&](std::size_t at, std::uint32_t value) {
        File b = good;
        put32(b, at, value);
        return b;
    };
    cases.push_back({"not a bitmap", File{'G', 'I', 'F', '8', '9', 'a'}});
    cases.push_back({"shorter than its headers", File(good.begin(), good.begin() + 40)});
    // The file is 54 + 4 * 16 = 118 bytes long, so the missing byte is only padding of the last
    // row; even that must be refused.
    cases.push_back({"the last row cut short", File(good.begin(), good.end() - 1)});
    cases.push_back({"pixels said to start beyond the end", changed(10, 1u << 20)});
    cases.push_back({"pixels said to start inside the headers", changed(10, 20)});
    cases.push_back({"no width", changed(18, 0)});
    cases.push_back({"a negative width", changed(18, static_cast<std::uint32_t>(-5))});
    cases.push_back({"no height", changed(22, 0)});
    // At 16 bytes a row this many rows overflow a 32-bit size, so a wrapped product must not pass
    // for one that fits the file.
    cases.push_back({"an absurd height", changed(22, 0x7fffffff)});
    cases.push_back({"run-length compressed", changed(30, 1)});
    cases.push_back({"a later header form", changed(14, 108)});
    cases.push_back({"8 bits per pixel", bmp(pattern(5, 4).convertToFormat(QImage::Format_Indexed8))});
    for (const Case& c : cases) EXPECT_TRUE(DecodePlainBitmap(c.file).isNull()) << c.what;
}

TEST(PictureTest, ReadPictureTakesAnyFormQtKnowsAndNothingForTheRest) {
    test::SimulatorFolder folder;
    const QImage picture = pattern(6, 3);
    folder.write("vovevir/plain.bmp", bmp(picture));
    const File indexed = bmp(picture.convertToFormat(QImage::Format_Indexed8));
    folder.write("vovevir/indexed.bmp", indexed);
    folder.write("vovevir/broken.bmp", "BM not really");

    EXPECT_EQ(ReadPicture("plain.bmp"), picture);
    EXPECT_EQ(ReadPicture("PLAIN.BMP"), picture); // found in any letter case, as every file is
    const QImage fromQt = ReadPicture("indexed.bmp");
    ASSERT_FALSE(fromQt.isNull());
    // Going to a palette may change colours, so the reference is Qt's reading of the same bytes
    // and not the original picture.
    EXPECT_EQ(fromQt.convertToFormat(QImage::Format_RGB32), qtRead(indexed));
    EXPECT_TRUE(ReadPicture("broken.bmp").isNull());
    EXPECT_TRUE(ReadPicture("missing.bmp").isNull());
}

TEST(PictureTest, GroupBoxFramesAreTheStylesOwnPictureWhereItLooksForIt) {
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        GTEST_SKIP() << "the style draws its group boxes without a picture";
    const QString frame = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    const QString key = PixmapLoadKey(frame);
    // The key is the one QPixmap::load files its picture under.
    QPixmapCache::clear();
    const QImage loadedByQt = QPixmap(frame).toImage();
    ASSERT_FALSE(loadedByQt.isNull());
    QPixmap cached;
    ASSERT_TRUE(QPixmapCache::find(key, &cached));
    // Prepared without it, the cache holds the same pixels.
    QPixmapCache::clear();
    PrepareGroupBoxFrames();
    ASSERT_TRUE(QPixmapCache::find(key, &cached));
    EXPECT_EQ(cached.toImage(), loadedByQt);
    // And a group box draws the same with the prepared picture as with the one Qt loads.
    QGroupBox box(QStringLiteral("Frame"));
    box.resize(120, 80);
    const QImage prepared = box.grab().toImage();
    // Without this the second grab would find the prepared picture again and compare it with
    // itself.
    QPixmapCache::clear();
    EXPECT_EQ(box.grab().toImage(), prepared);
}

} // namespace
} // namespace vv::shell
