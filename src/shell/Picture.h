#pragma once
// Reading the pictures the screens are drawn on.

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "model/Bytes.h"

namespace vv::shell {

// The picture in a file of the program folder, ready to be drawn; a null image when the file is
// missing or holds no picture Qt can read.
QImage ReadPicture(std::string_view programPath);

// ReadPicture on a thread of its own, for a window that is being made meanwhile: the first window
// of a start, whose picture would otherwise be read between making the window and showing it.
// Made once the program folder is the current folder. The thread only reads the file and unpacks
// a plain bitmap; any other form is left to Qt's reader on the caller's thread, in take().
class PictureAhead {
public:
    explicit PictureAhead(std::string programPath);
    ~PictureAhead();
    PictureAhead(const PictureAhead&) = delete;
    PictureAhead& operator=(const PictureAhead&) = delete;

    const std::string& path() const { return path_; }
    // The picture, as ReadPicture would give it now; waits for the reading. Once: the picture
    // goes to the caller.
    QImage take();

private:
    void finish();

    std::string path_;
    std::optional<Bytes> bytes_; // what the thread read, when it was no plain bitmap
    QImage image_;
    std::thread thread_;
    bool taken_ = false;
};

// The pixels of an uncompressed 24-bit Windows bitmap (the form the program's own pictures take),
// unpacked in one pass; a null image for any other content, which Qt's reader then takes. Qt's
// reader is much slower at this form, and asks every image plugin first whether it knows the file.
QImage DecodePlainBitmap(std::span<const std::uint8_t> file);

// The Fusion style draws a group box's frame from a PNG picture of Qt's resources that it loads
// with QPixmap::load, whose reader first loads every image plugin (GIF, ICO, JPEG and the libraries
// they need) to ask whether one of them reads PNG, and keeps them loaded. Called by a window with a
// group box before it is first shown, this reads that picture with the built-in PNG reader alone
// and leaves it in the pixmap cache where QPixmap::load looks first: the same pixels, without the
// plugins. Nothing under any other style, or while the cache holds the picture.
void PrepareGroupBoxFrames();

// The pixmap cache key under which QPixmap::load keeps the picture in this file.
QString PixmapLoadKey(const QString& fileName);

} // namespace vv::shell
