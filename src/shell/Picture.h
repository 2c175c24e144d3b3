#pragma once
// Reading the pictures the screens are drawn on.

#include <QImage>

#include <cstdint>
#include <span>
#include <string_view>

namespace vv::shell {

// The picture in a file of the program folder, ready to be drawn; a null image when the file is
// missing or holds no picture Qt can read.
QImage ReadPicture(std::string_view programPath);

// The pixels of an uncompressed 24-bit Windows bitmap (the form the program's own pictures take),
// unpacked in one pass; a null image for any other content, which Qt's reader then takes. Qt's
// reader is much slower at this form, and asks every image plugin first whether it knows the file.
QImage DecodePlainBitmap(std::span<const std::uint8_t> file);

} // namespace vv::shell
