/*
 * Draws the sample pictures pixel by pixel and turns a finished one into BMP bytes. Each scene
 * function creates a Canvas, paints shapes from back to front so that later ones cover earlier
 * ones, and returns it by value; BmpFile then reads it back through at(). The shape methods write
 * through set(), which does the clipping, so shapes may hang over the edges. Grain and vignette
 * rework pixels already there, so they have to follow the painting. The noise comes from a hash of
 * position and seed, with no random generator or clock, which keeps the output repeatable.
 */
#include "Bitmaps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vv::samplesim {
namespace {

// Rounds and limits before narrowing: 260 becomes 255, where a bare cast would wrap it to 4. The
// long literals match what lround returns, as std::clamp needs a single type.
std::uint8_t clampByte(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

Rgb scaled(Rgb c, double factor) {
    return {clampByte(c.R * factor), clampByte(c.G * factor), clampByte(c.B * factor)};
}

// t = 0 gives a and t = 1 gives b. The channels promote to int, so a falling channel works too:
// from 200 to 100 at t = 0.25 gives 175.
Rgb mixed(Rgb a, Rgb b, double t) {
    return {clampByte(a.R + (b.R - a.R) * t), clampByte(a.G + (b.G - a.G) * t),
            clampByte(a.B + (b.B - a.B) * t)};
}

// A fixed hash of a pixel position: the "random" grain is the same on every run.
std::uint32_t hashOf(int x, int y, std::uint32_t seed) {
    // Unsigned arithmetic, because these products overflow and must wrap; in int that would be
    // undefined behaviour.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    // The shifts fold high bits into the low ones, which the callers' % reads.
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Low byte first, whatever the byte order of the machine: 2835 (0x0B13) goes out as 13 0B.
void put16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put32(Bytes& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

constexpr Rgb black{24, 24, 24};
constexpr Rgb white{236, 236, 230};
constexpr Rgb roundelRed{190, 32, 40};
constexpr Rgb roundelBlue{22, 44, 126};

// Painted from the largest disc to the smallest, so each leaves a ring of the one before. Radius
// 150 gives edges at 150, 100 and 50, with a darker rim out to 154.
void ringedRoundel(Canvas& c, double cx, double cy, double radius, Rgb outer, Rgb middle, Rgb inner) {
    c.fillEllipse(cx, cy, radius + 4, radius + 4, scaled(outer, 0.6));
    c.fillEllipse(cx, cy, radius, radius, outer);
    c.fillEllipse(cx, cy, radius * 2 / 3, radius * 2 / 3, middle);
    c.fillEllipse(cx, cy, radius / 3, radius / 3, inner);
}

// The flared cross of the German markings, with a border in `edge`.
void crossPattee(Canvas& c, double cx, double cy, double arm, Rgb fill, Rgb edge) {
    // Draws four trapezoids, `inner` being the half width at the centre and `outer` at the tip.
    // The corners run round the outline in order; swapping the last two would cross the sides into
    // a bow tie.
    auto drawArms = [&](double length, double inner, double outer, Rgb colour) {
        for (int dir = 0; dir < 4; ++dir) {
            // Up, right, down, left; y grows downwards, so up is -1.
            const double ux = dir == 0 ? 0 : dir == 1 ? 1 : dir == 2 ? 0 : -1;
            const double uy = dir == 0 ? -1 : dir == 1 ? 0 : dir == 2 ? 1 : 0;
            // Perpendicular to the arm.
            const double px = -uy, py = ux;
            c.fillPolygon({{cx + px * inner, cy + py * inner},
                           {cx - px * inner, cy - py * inner},
                           {cx + ux * length - px * outer, cy + uy * length - py * outer},
                           {cx + ux * length + px * outer, cy + uy * length + py * outer}},
                          colour);
        }
    };
    // The larger cross in `edge` goes first and the smaller one covers its middle, leaving the
    // border. For arm 150 the lengths are 162 and 150, and the half widths at the tips 78 and 66.
    drawArms(arm + arm * 0.08, arm * 0.17, arm * 0.52, edge);
    drawArms(arm, arm * 0.11, arm * 0.44, fill);
}

// Ten corners 36 degrees apart, outer and inner in turn, starting straight up (-pi/2, as y grows
// downwards). Radius 12 puts the inner corners at 4.56.
std::vector<Point> star(double cx, double cy, double radius) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 == 0 ? radius : radius * 0.38;
        points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return points;
}

// Three vertical rudder stripes at the right edge, as the Allied aircraft wore them.
void rudderStripes(Canvas& c, const std::array<Rgb, 3>& colours) {
    // The positions suit a canvas 640 wide: stripes start at 540, 574 and 608, and the last would
    // end at 642 but is clipped.
    for (int i = 0; i < 3; ++i)
        c.fillRect(540 + 34 * i, 0, 574 + 34 * i, c.height(), colours[static_cast<std::size_t>(i)]);
}

} // namespace

// The product is formed in int before the cast, so the sizes must not be negative and width *
// height must fit an int.
Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

// Outside the canvas this returns black, the default Rgb, and does not fail.
Rgb Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

void Canvas::set(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y * width_ + x)] = colour;
}

// The bounds are cut to the canvas before looping, so an oversized rectangle costs nothing extra
// and an empty or reversed one draws nothing. Rectangles sharing an edge value touch without
// overlapping.
void Canvas::fillRect(int x0, int y0, int x1, int y1, Rgb colour) {
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x) set(x, y, colour);
}

// Tests pixel centres within the bounding box. The box may leave the canvas, as with the shoulders
// in Portrait (x from -2 to 66 on a width of 64); set() drops the excess. A zero radius draws
// nothing, since the division gives infinity or NaN and the test fails.
void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Rgb colour) {
    const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) set(x, y, colour);
        }
}

// Even-odd scanline fill: for each row, find where the outline crosses the line through the pixel
// centres, sort the crossings and fill between pairs. The outline closes itself from the last
// corner to the first; fewer than three corners draw nothing.
void Canvas::fillPolygon(const std::vector<Point>& corners, Rgb colour) {
    if (corners.size() < 3) return;
    for (int y = 0; y < height_; ++y) {
        const double yc = y + 0.5;
        std::vector<double> crossings;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Point& a = corners[i];
            const Point& b = corners[(i + 1) % corners.size()];
            // Half-open on purpose: a corner lying exactly on the line counts for one of two edges
            // passing through it, so crossings stay paired. Horizontal edges never match, which
            // also keeps the division below from hitting zero.
            if ((a.Y <= yc && yc < b.Y) || (b.Y <= yc && yc < a.Y))
                crossings.push_back(a.X + (yc - a.Y) * (b.X - a.X) / (b.Y - a.Y));
        }
        std::sort(crossings.begin(), crossings.end());
        // A pixel is filled when its centre is at or right of the first crossing and left of the
        // second. Crossings 2.3 and 5.5 fill pixels 2, 3 and 4; a neighbour starting at 5.5 begins
        // at pixel 5, with no gap or overlap.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            for (int x = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5)));
                 x < width_ && x + 0.5 < crossings[i + 1]; ++x)
                set(x, y, colour);
    }
}

void Canvas::verticalGradient(int y0, int y1, Rgb top, Rgb bottom) {
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y) {
        // Measured from the unclipped y0, so clipping does not shift the shading. Dividing by the
        // row count less one makes the last row exactly `bottom`; a single row takes `top` and
        // avoids dividing by zero.
        const double t = y1 - y0 > 1 ? static_cast<double>(y - y0) / (y1 - y0 - 1) : 0.0;
        fillRect(0, y, width_, y + 1, mixed(top, bottom, t));
    }
}

void Canvas::grain(int amount, std::uint32_t seed) {
    if (amount <= 0) return;
    // Amount 6 gives a span of 13: remainders 0..12, less 6, make -6..6. One delta serves all
    // three channels, so the grain changes brightness rather than tint.
    const std::uint32_t span = static_cast<std::uint32_t>(2 * amount + 1);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const int delta = static_cast<int>(hashOf(x, y, seed) % span) - amount;
            const Rgb c = at(x, y);
            set(x, y, {clampByte(c.R + delta), clampByte(c.G + delta), clampByte(c.B + delta)});
        }
}

void Canvas::vignette(double strength) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // Offsets from the centre run to almost 0.5 each way, so the squares sum to about 0.5
            // in a corner and the doubling brings that to 1. Strength 0.45 thus leaves corners
            // about 55% of their brightness.
            const double dx = (x + 0.5) / width_ - 0.5, dy = (y + 0.5) / height_ - 0.5;
            set(x, y, scaled(at(x, y), 1.0 - strength * (dx * dx + dy * dy) * 2.0));
        }
}

Bytes BmpFile(const Canvas& canvas) {
    const std::uint32_t w = static_cast<std::uint32_t>(canvas.width());
    const std::uint32_t h = static_cast<std::uint32_t>(canvas.height());
    // Rounds the row up to a multiple of four: width 33 needs 99 bytes and takes 100, while width
    // 64 needs 192 and gets no padding.
    const std::uint32_t row = (3 * w + 3) & ~3u;
    const std::uint32_t data = row * h;
    Bytes out;
    out.reserve(54 + data);
    out.push_back('B');
    out.push_back('M');
    // The pixels start after 54 bytes: a 14-byte file header and a 40-byte info header. The order
    // and width of these fields are the format itself, so none may be moved or resized. A 64 x 80
    // portrait comes to 54 + 15360 = 15414 bytes.
    put32(out, 54 + data);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, w);
    put32(out, h); // positive height: the bottom row comes first
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, data);
    put32(out, 2835); // 72 dots per inch
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int y = canvas.height() - 1; y >= 0; --y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgb c = canvas.at(x, y);
            out.push_back(c.B);
            out.push_back(c.G);
            out.push_back(c.R);
        }
        out.resize(out.size() + (row - 3 * w), 0);
    }
    return out;
}

Canvas Portrait(const PortraitLook& look) {
    static constexpr std::array<std::array<Rgb, 2>, 4> tones{{
        {{{200, 186, 160}, {146, 130, 104}}},
        {{{176, 180, 184}, {118, 122, 130}}},
        {{{192, 172, 140}, {130, 108, 84}}},
        {{{164, 174, 152}, {106, 116, 98}}},
    }};
    static constexpr std::array<Rgb, 4> uniforms{
        {{98, 104, 90}, {112, 134, 160}, {132, 114, 74}, {106, 100, 64}}};
    static constexpr std::array<Rgb, 3> skins{{{228, 190, 162}, {214, 172, 140}, {194, 150, 116}}};
    constexpr Rgb hair{72, 54, 40};
    constexpr Rgb dark{38, 30, 26};

    // Table indexes are clamped, so an out-of-range value takes the nearest entry: nationality 7
    // is drawn as 3.
    const std::size_t nation = static_cast<std::size_t>(std::clamp(look.Nationality, 0, 3));
    const auto& tone = tones[static_cast<std::size_t>(std::clamp(look.Tone, 0, 3))];
    const Rgb uniform = uniforms[nation];
    const Rgb skin = skins[static_cast<std::size_t>(std::clamp(look.Skin, 0, 2))];
    const Rgb shadow = scaled(skin, 0.84);

    Canvas c(PortraitWidth, PortraitHeight);
    c.verticalGradient(0, PortraitHeight, tone[0], tone[1]);

    // Shoulders and collar.
    c.fillEllipse(32, 88, 34, 25, uniform);
    c.fillRect(26, 50, 38, 64, shadow);
    if (nation >= 2) { // shirt and tie under an open collar
        c.fillPolygon({{24, 60}, {40, 60}, {32, 73}}, {182, 166, 126});
        c.fillPolygon({{31, 62}, {33, 62}, {34.5, 75}, {29.5, 75}}, scaled(uniform, 0.55));
        c.fillPolygon({{22, 61}, {31, 74}, {24, 76}}, scaled(uniform, 0.8));
        c.fillPolygon({{42, 61}, {33, 74}, {40, 76}}, scaled(uniform, 0.8));
    } else {
        c.fillRect(24, 60, 40, 67, scaled(uniform, 0.8));
        c.fillRect(24, 64, 28, 67, nation == 0 ? Rgb{150, 40, 36} : Rgb{196, 170, 60}); // collar patches
        c.fillRect(36, 64, 40, 67, nation == 0 ? Rgb{150, 40, 36} : Rgb{196, 170, 60});
    }

    // Head.
    c.fillEllipse(19.5, 40, 3, 5, shadow);
    c.fillEllipse(44.5, 40, 3, 5, shadow);
    c.fillEllipse(32, 38, 13, 16, skin);

    switch (look.Headgear) {
    case 1: { // leather helmet framing the face, goggles pushed up
        const Rgb leather{66, 46, 30};
        // The leather covers the whole head, then a smaller skin ellipse reopens the face. The
        // seam ends at row 29, just above that opening.
        c.fillEllipse(32, 34, 16, 17, leather);
        c.fillRect(31, 18, 33, 29, scaled(leather, 1.5)); // the seam over the crown
        c.fillEllipse(32, 42, 11, 12, skin);
        c.fillEllipse(20, 44, 4, 7, leather); // ear flaps
        c.fillEllipse(44, 44, 4, 7, leather);
        c.fillRect(16, 24, 48, 27, scaled(leather, 0.6));
        for (double x : {26.0, 38.0}) {
            c.fillEllipse(x, 25.5, 4.5, 3.5, {60, 60, 58});
            c.fillEllipse(x, 25.5, 3.0, 2.2, {150, 172, 182});
        }
        break;
    }
    case 2: // bare head, hair parted
        // The skin ellipse drawn next covers the lower part of the hair, leaving only the crown
        // and sides.
        c.fillEllipse(32, 28, 14, 9, hair);
        c.fillEllipse(32, 41, 12.5, 13, skin);
        c.fillRect(27, 20, 28, 27, scaled(hair, 1.5));
        break;
    case 3: { // kepi
        const Rgb top = nation == 1 ? Rgb{132, 148, 170} : scaled(uniform, 1.1);
        c.fillPolygon({{20, 11}, {44, 11}, {45.5, 28}, {18.5, 28}}, top);
        c.fillRect(19, 23, 45, 28, {40, 44, 60});
        c.fillPolygon({{19, 27}, {45, 27}, {41, 31}, {23, 31}}, dark);
        break;
    }
    // Also takes any headgear value outside 1..3.
    default: { // peaked cap
        const Rgb crown = scaled(uniform, 1.05);
        c.fillEllipse(32, 22, 17, 7, crown);
        c.fillRect(17, 22, 47, 28, nation == 0 ? Rgb{150, 40, 36} : scaled(uniform, 0.7));
        c.fillPolygon({{18, 27}, {46, 27}, {42, 31.5}, {22, 31.5}}, dark);
        c.fillEllipse(32, 24.5, 1.6, 1.6, nation == 0 ? white : Rgb{200, 170, 80});
        break;
    }
    }

    // Face.
    c.fillRect(25, 35, 30, 36, hair);
    c.fillRect(34, 35, 39, 36, hair);
    c.fillRect(26, 38, 29, 40, dark);
    c.fillRect(35, 38, 38, 40, dark);
    c.fillRect(31, 40, 33, 46, shadow);
    c.fillRect(29, 49, 36, 50, {150, 90, 80});
    if (look.Moustache) c.fillRect(28, 46, 37, 48, hair);

    // Decorations on the left breast.
    for (int i = 0; i < std::min(look.Decorations, 5); ++i) {
        const int x = 10 + 5 * i, y = 70;
        if (nation == 0) {
            c.fillRect(x, y + 1, x + 4, y + 2, black);
            c.fillRect(x + 1, y, x + 3, y + 3, black);
            c.set(x + 1, y + 1, white);
        } else {
            static constexpr std::array<Rgb, 3> ribbons{{{150, 40, 50}, {60, 110, 60}, {200, 180, 60}}};
            c.fillRect(x, y, x + 4, y + 2, ribbons[static_cast<std::size_t>(i) % ribbons.size()]);
        }
    }

    // Uses the unclamped values, so an out-of-range look can differ in grain from the one whose
    // shapes it shares. Moustache and decorations are left out, so changing them keeps the grain.
    c.grain(6, static_cast<std::uint32_t>(look.Nationality * 131 + look.Headgear * 17 + look.Tone * 7 +
                                          look.Skin));
    c.vignette(0.45);
    return c;
}

Canvas NationalityBackground(int nationality) {
    Canvas c(BackgroundWidth, BackgroundHeight);
    switch (nationality) {
    case 0: // black, white and red, with the flared cross
        c.fillRect(0, 0, 640, 160, black);
        c.fillRect(0, 160, 640, 320, white);
        c.fillRect(0, 320, 640, 480, {178, 34, 34});
        crossPattee(c, 320, 240, 150, black, white);
        break;
    case 1: // the tricolour with the cockade, faded as old doped fabric so that lists read over it
        c.fillRect(0, 0, 213, 480, {86, 104, 140});
        c.fillRect(213, 0, 427, 480, {222, 216, 198});
        c.fillRect(427, 0, 640, 480, {164, 96, 90});
        ringedRoundel(c, 320, 240, 150, {150, 84, 78}, {222, 216, 198}, {82, 98, 134});
        break;
    case 2: // khaki doped fabric, the roundel and the rudder stripes
        c.verticalGradient(0, 480, {160, 146, 104}, {118, 106, 72});
        ringedRoundel(c, 280, 240, 160, roundelBlue, white, roundelRed);
        rudderStripes(c, {roundelBlue, white, roundelRed});
        break;
    // Nationality is not clamped here: any value other than 0, 1 or 2, negative ones included,
    // ends up in this case.
    default: // night blue with stars, the roundel and the rudder stripes
        c.verticalGradient(0, 480, {18, 28, 70}, {40, 56, 112});
        // Stars alternate between y = 40 and y = 420, seven above and six below, and step from x =
        // 40 to 484. That keeps them clear of the roundel (rows 86 to 394) and of the stripes from
        // 540.
        for (int i = 0; i < 13; ++i)
            c.fillPolygon(star(40.0 + 37.0 * (i % 13), 40.0 + 380.0 * (i % 2), 12), white);
        ringedRoundel(c, 280, 240, 150, roundelRed, roundelBlue, white);
        rudderStripes(c, {roundelRed, white, roundelBlue});
        break;
    }
    c.grain(5, static_cast<std::uint32_t>(nationality + 1));
    c.vignette(0.5);
    return c;
}

Canvas AirfieldScene(Rgb colour) {
    // The horizon lies high, so that the aircraft stays clear of the caption the Campaigns screen
    // shows over the lower part of the picture.
    constexpr int horizon = 220;
    Canvas c(BackgroundWidth, BackgroundHeight);
    c.verticalGradient(0, horizon, {110, 140, 196}, {244, 204, 164});
    c.verticalGradient(horizon, BackgroundHeight, {112, 140, 72}, {70, 98, 44});

    // The tree line along the horizon.
    std::vector<Point> trees{{0, horizon + 10.0}};
    for (int x = 0; x <= 640; x += 16)
        trees.push_back({static_cast<double>(x), horizon - 2.0 - static_cast<double>(hashOf(x, 0, 7) % 16)});
    trees.push_back({640, horizon + 10.0});
    c.fillPolygon(trees, {58, 78, 48});

    // Canvas hangars.
    const int base = horizon + 22;
    for (int x : {40, 250, 460}) {
        c.fillRect(x, base - 72, x + 150, base, {192, 182, 150});
        c.fillPolygon({{x - 10.0, base - 66.0}, {x + 75.0, base - 108.0}, {x + 160.0, base - 66.0}},
                      {170, 160, 130});
        c.fillRect(x + 45, base - 56, x + 105, base, {62, 52, 42});
    }

    // A biplane seen from the side, nose to the right, standing on the grass in front of them.
    const Rgb dark{40, 36, 32};
    const double y = horizon - 330.0; // the shapes below span 324..438, moved up to stand on the grass
    // Takes the points by value and shifts that copy. The rectangles take whole pixels and use iy
    // instead; y is a whole number (-110), so both move by the same amount.
    auto at = [y](std::vector<Point> points) {
        for (Point& p : points) p.Y += y;
        return points;
    };
    const int iy = static_cast<int>(y);
    c.fillPolygon(at({{200, 380}, {420, 368}, {440, 374}, {440, 394}, {420, 400}, {200, 390}}), colour);
    c.fillPolygon(at({{200, 381}, {190, 346}, {212, 346}, {224, 381}}), colour);
    c.fillRect(186, iy + 383, 240, iy + 388, scaled(colour, 0.7));
    c.fillRect(276, iy + 324, 424, iy + 333, scaled(colour, 0.9));
    c.fillRect(298, iy + 392, 412, iy + 400, scaled(colour, 0.8));
    for (int x : {308, 392}) c.fillRect(x, iy + 333, x + 3, iy + 392, dark);
    c.fillPolygon(at({{346, 333}, {350, 333}, {362, 370}, {358, 370}}), dark);
    c.fillEllipse(332, y + 364, 7, 7, {70, 50, 36});
    c.fillEllipse(441, y + 384, 10, 17, {70, 70, 70});
    c.fillRect(452, iy + 348, 457, iy + 420, {96, 64, 40});
    c.fillPolygon(at({{355, 398}, {360, 398}, {373, 424}, {368, 424}}), dark);
    c.fillPolygon(at({{395, 398}, {400, 398}, {374, 424}, {369, 424}}), dark);
    // Drawn after the undercarriage legs, which meet at the axle height of 424, so the wheel hides
    // their ends.
    c.fillEllipse(371, y + 424, 14, 14, {30, 30, 30});
    c.fillEllipse(371, y + 424, 4, 4, {140, 140, 140});
    // The fuselage cross on a white square.
    c.fillRect(240, iy + 374, 262, iy + 396, white);
    c.fillRect(248, iy + 376, 254, iy + 394, black);
    c.fillRect(242, iy + 382, 260, iy + 388, black);

    c.grain(4, 11);
    c.vignette(0.4);
    return c;
}

// The canvas starts filled with `first`, so most kinds paint only what differs from it.
Canvas Tile(TileKind kind, Rgb first, Rgb second, int size) {
    Canvas c(size, size, first);
    const std::uint32_t seed = static_cast<std::uint32_t>(first.R * 7 + first.G * 5 + first.B * 3 + second.R);
    switch (kind) {
    case TileKind::Plain:
        c.grain(10, seed);
        break;
    case TileKind::Stripes:
        // Diagonal bands size / 4 wide: at size 32, x + y of 0..7 keeps `first` and 8..15 takes
        // `second`. Four bands fit across, so copies side by side join up. The max avoids dividing
        // by zero below size 4.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (((x + y) / std::max(1, size / 4)) % 2 == 1) c.set(x, y, second);
        c.grain(4, seed);
        break;
    case TileKind::Lozenge: {
        const std::array<Rgb, 4> shades{first, second, mixed(first, second, 0.5), scaled(first, 0.75)};
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Two slanted coordinates cut the tile into diamonds. Adding 4 * size keeps v from
                // going negative, which could make the shade index negative. At size 32, pixel (0,
                // 5) has u = 1 and v = 11, so 34 % 4 picks shade 2, the mix.
                const int u = (x + 2 * y) / 10, v = (x - 2 * y + 4 * size) / 10;
                c.set(x, y, shades[static_cast<std::size_t>((u + 3 * v) % 4)]);
            }
        break;
    }
    case TileKind::Cross: {
        const int m = size / 2, arm = size * 3 / 8, w = std::max(1, size / 10);
        // Both white bars come before both coloured ones; otherwise the second white bar would cut
        // through the first coloured one. At size 32 the coloured bars are 6 wide and 24 long,
        // with 2 pixels of white around them.
        c.fillRect(m - w - 2, m - arm - 2, m + w + 2, m + arm + 2, white);
        c.fillRect(m - arm - 2, m - w - 2, m + arm + 2, m + w + 2, white);
        c.fillRect(m - w, m - arm, m + w, m + arm, second);
        c.fillRect(m - arm, m - w, m + arm, m + w, second);
        break;
    }
    case TileKind::Roundel: {
        const double m = size / 2.0;
        c.fillEllipse(m, m, m * 0.9, m * 0.9, second);
        c.fillEllipse(m, m, m * 0.6, m * 0.6, white);
        c.fillEllipse(m, m, m * 0.3, m * 0.3, scaled(first, 0.6));
        break;
    }
    case TileKind::Sky:
        c.verticalGradient(0, size, first, second);
        c.grain(3, seed);
        break;
    }
    return c;
}

} // namespace vv::samplesim
