#pragma once
// The sample simulator's pictures, drawn from plain shapes into 24-bit BMP bytes: pilot photos,
// the nationality backgrounds, a squadron's own background and the small tiles of the dated
// libraries. No picture library is needed, and the same bytes come out on every run.

#include <cstdint>
#include <vector>

namespace vv::samplesim {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
};

struct Point {
    double X = 0;
    double Y = 0;
};

// A picture in memory, top row first.
class Canvas {
public:
    Canvas(int width, int height, Rgb fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const;
    // Drawing outside the canvas is clipped.
    void set(int x, int y, Rgb colour);
    // The rectangle from (x0, y0) up to but not including (x1, y1).
    void fillRect(int x0, int y0, int x1, int y1, Rgb colour);
    void fillEllipse(double cx, double cy, double rx, double ry, Rgb colour);
    void fillPolygon(const std::vector<Point>& corners, Rgb colour);
    // Rows y0..y1 - 1 shaded from `top` to `bottom`.
    void verticalGradient(int y0, int y1, Rgb top, Rgb bottom);
    // A fixed pattern of +-amount on every channel, like the grain of a photograph.
    void grain(int amount, std::uint32_t seed);
    // Darkens towards the corners (0 none, 1 black corners).
    void vignette(double strength);

private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

// The bytes of an uncompressed 24-bit BMP file (bottom-up rows padded to four bytes).
Bytes BmpFile(const Canvas& canvas);

// How a pilot photo looks; everything else follows from the nationality's uniform.
struct PortraitLook {
    int Nationality = 0; // 0 German, 1 French, 2 British, 3 American
    int Headgear = 0;    // 0 peaked cap, 1 flying helmet with goggles, 2 bare head, 3 kepi
    bool Moustache = false;
    int Skin = 0; // 0..2
    int Tone = 0; // background tone 0..3
    int Decorations = 0;
};
inline constexpr int PortraitWidth = 64;
inline constexpr int PortraitHeight = 80;
Canvas Portrait(const PortraitLook& look);

// 640 x 480 backgrounds of the Campaigns screen.
inline constexpr int BackgroundWidth = 640;
inline constexpr int BackgroundHeight = 480;
Canvas NationalityBackground(int nationality);
// An airfield at dawn with the squadron's aircraft in `colour` in front of its hangars.
Canvas AirfieldScene(Rgb colour);

// Small square tiles for the dated libraries.
enum class TileKind { Plain, Stripes, Lozenge, Cross, Roundel, Sky };
Canvas Tile(TileKind kind, Rgb first, Rgb second, int size = 32);

} // namespace vv::samplesim
