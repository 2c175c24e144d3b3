#include "shell/Picture.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>

#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include "model/Files.h"
#include "shell/OtherCpus.h"

#if defined(__linux__)
#include <pthread.h>
#endif

namespace vv::shell {

namespace {

std::uint32_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (std::uint32_t{b[at + 1]} << 8);
}

// A little-endian word at p (the compiler makes it one load).
std::uint32_t load32(const std::uint8_t* p) {
    return p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    return load32(&b[at]);
}

// Far beyond any picture of the program; it keeps the size arithmetic small.
constexpr std::int64_t largestSide = 1 << 15;

} // namespace

QImage DecodePlainBitmap(std::span<const std::uint8_t> file) {
    // The file header (14 bytes) and the 40-byte information header.
    constexpr std::size_t headers = 14 + 40;
    if (file.size() < headers || file[0] != 'B' || file[1] != 'M') return {};
    const std::uint32_t pixelsAt = u32(file, 10);
    const auto width = static_cast<std::int32_t>(u32(file, 18));
    const auto height = static_cast<std::int32_t>(u32(file, 22)); // negative: top row first
    const bool plain = u32(file, 14) == 40 && u16(file, 26) == 1 && u16(file, 28) == 24 && u32(file, 30) == 0;
    if (!plain || width <= 0 || width > largestSide || height == 0 || std::abs(std::int64_t{height}) > largestSide)
        return {};
    const auto rows = static_cast<std::size_t>(std::abs(std::int64_t{height}));
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    if (pixelsAt < headers || pixelsAt > file.size() || (file.size() - pixelsAt) / stride < rows) return {};

    QImage image(width, static_cast<int>(rows), QImage::Format_RGB32);
    if (image.isNull()) return {}; // no memory for it
    const std::uint8_t* pixels = file.data() + pixelsAt;
    for (std::size_t y = 0; y < rows; ++y) {
        const std::uint8_t* from = pixels + (height > 0 ? rows - 1 - y : y) * stride;
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        std::int32_t x = 0;
        // Four pixels from three little-endian words: B G R B | G R B G | R B G R.
        for (; x + 4 <= width; x += 4, from += 12) {
            const std::uint32_t a = load32(from), b = load32(from + 4), c = load32(from + 8);
            to[x] = 0xff000000u | a;
            to[x + 1] = 0xff000000u | (a >> 24) | (b << 8);
            to[x + 2] = 0xff000000u | (b >> 16) | (c << 16);
            to[x + 3] = 0xff000000u | (c >> 8);
        }
        for (; x < width; ++x, from += 3) to[x] = qRgb(from[2], from[1], from[0]);
    }
    const auto dotsX = static_cast<std::int32_t>(u32(file, 38));
    const auto dotsY = static_cast<std::int32_t>(u32(file, 42));
    if (dotsX > 0) image.setDotsPerMeterX(dotsX);
    if (dotsY > 0) image.setDotsPerMeterY(dotsY);
    return image;
}

namespace {

QImage readByQt(const Bytes& bytes) {
    QImage image;
    image.loadFromData(bytes.data(), static_cast<int>(bytes.size()));
    return image;
}

} // namespace

QImage ReadPicture(std::string_view programPath) {
    const auto bytes = files::ReadAll(programPath);
    if (!bytes) return {};
    QImage image = DecodePlainBitmap(*bytes);
    return image.isNull() ? readByQt(*bytes) : image;
}

PictureAhead::PictureAhead(std::string programPath) : path_(std::move(programPath)) {
    // Qt's image reader loads its plugins, which is no work for a thread beside the making of the
    // application: that stays for take().
    const auto read = [this] {
        bytes_ = files::ReadAll(path_);
        if (bytes_) image_ = DecodePlainBitmap(*bytes_);
        if (!image_.isNull()) bytes_.reset();
    };
    try {
        thread_ = std::thread(read);
    } catch (const std::system_error&) {
        read(); // no thread to be had: read it here
        return;
    }
#if defined(__linux__)
    cpu_set_t others;
    if (OtherCpus(others)) ::pthread_setaffinity_np(thread_.native_handle(), sizeof others, &others);
#endif
}

PictureAhead::~PictureAhead() {
    finish();
}

void PictureAhead::finish() {
    if (thread_.joinable()) thread_.join();
}

QImage PictureAhead::take() {
    finish();
    if (taken_) return ReadPicture(path_);
    taken_ = true;
    if (image_.isNull() && bytes_) image_ = readByQt(*bytes_);
    bytes_.reset();
    return std::exchange(image_, QImage());
}

namespace {

// A number as Qt writes it into its pixmap keys: each byte in memory order, low digit first.
template <typename T>
QString keyDigits(T value) {
    static constexpr char digits[] = "0123456789abcdef";
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    QString text;
    text.reserve(2 * static_cast<qsizetype>(sizeof(T)));
    for (const unsigned char b : bytes) {
        text.append(QLatin1Char(digits[b & 0xf]));
        text.append(QLatin1Char(digits[b >> 4]));
    }
    return text;
}

} // namespace

QString PixmapLoadKey(const QString& fileName) {
    const QFileInfo info(fileName);
    constexpr unsigned pixmapType = 0; // QPlatformPixmap::PixmapType, that of a pixmap made from a file
    return QStringLiteral("qt_pixmap") + info.absoluteFilePath() +
           keyDigits(static_cast<unsigned>(info.lastModified().toSecsSinceEpoch())) +
           keyDigits(static_cast<quint64>(info.size())) + keyDigits(pixmapType);
}

void PrepareGroupBoxFrames() {
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) return;
    const QString frame = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    const QString key = PixmapLoadKey(frame);
    QPixmap cached;
    if (!QFileInfo::exists(frame) || QPixmapCache::find(key, &cached)) return;
    QImageReader reader(frame, "png");
    reader.setAutoDetectImageFormat(false); // no plugin asked: the built-in reader takes PNG
    const QImage picture = reader.read();
    if (!picture.isNull()) QPixmapCache::insert(key, QPixmap::fromImage(picture));
}

} // namespace vv::shell
