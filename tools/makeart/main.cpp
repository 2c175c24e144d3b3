// makeart FOLDER: draws the program's own pictures ("main.bmp", "campaign.bmp", "modify.bmp") into
// FOLDER.
// Everything is drawn here from shapes, so the build needs no picture files and gives the same
// pictures every time.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

// Size shared by the three pictures. Many positions below are plain pixel figures chosen for 640
// by 480, so changing these constants moves only part of each drawing.
constexpr int width = 640;
constexpr int height = 480;

// A small fixed random sequence: the same picture on every build.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    // A linear congruential step; the unsigned arithmetic wraps at 32 bits by rule, so overflow is
    // part of the sequence.
    double next() { // 0 <= value < 1
        state_ = state_ * 1664525u + 1013904223u;
        // Drops the low 8 bits, which repeat soonest in such a generator, and divides the other 24
        // by 2^24. The largest result is therefore just below 1.
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
    }
    double range(double from, double to) { return from + (to - from) * next(); }

private:
    // Each call moves this on, so adding or removing one draw changes every random value drawn
    // after it in the same picture.
    std::uint32_t state_;
};

// Expects the caller to have switched the pen off, or each lobe would get an outline. The brush is
// left changed.
void drawCloud(QPainter& p, Dice& dice, QPointF centre, double size, double alpha) {
    // A cumulus: lobes along a flat base, lit from above, a little grey underneath.
    const int lobes = 5 + static_cast<int>(dice.next() * 4);
    // Cutting off the fraction gives 5 to 8 lobes. t is the middle of a lobe's slot: with 5 lobes
    // it runs -0.4, -0.2, 0, 0.2, 0.4.
    for (int i = 0; i < lobes; ++i) {
        const double t = (i + 0.5) / lobes - 0.5;
        // The cosine makes the middle lobes largest: about 0.80 of size at t = 0 and 0.58 at t =
        // 0.4, before the random 0.08 either way.
        const double r = size * (0.45 + 0.35 * std::cos(t * 3.0) + dice.range(-0.08, 0.08));
        const QPointF c(centre.x() + t * size * 2.6, centre.y() - r * 0.35 + dice.range(-3, 3));
        // The gradient's centre lies above the lobe's. At the bottom of the ellipse the distance
        // is 1.1 r, past the transparent end, so the underside fades out; at the top it is only
        // 0.5 r, which leaves a crisp edge.
        QRadialGradient g(c + QPointF(0, -r * 0.3), r);
        g.setColorAt(0.0, QColor(255, 255, 255, static_cast<int>(235 * alpha)));
        g.setColorAt(0.6, QColor(236, 238, 242, static_cast<int>(170 * alpha)));
        g.setColorAt(1.0, QColor(200, 206, 216, 0));
        p.setBrush(g);
        p.drawEllipse(c, r, r * 0.8);
    }
    // The shading ellipse reaches from 0.10 of size above the centre to 0.34 below, so it ends
    // before the gradient does.
    QLinearGradient base(centre.x(), centre.y(), centre.x(), centre.y() + size * 0.4);
    base.setColorAt(0, QColor(170, 178, 192, static_cast<int>(90 * alpha)));
    base.setColorAt(1, QColor(170, 178, 192, 0));
    p.setBrush(base);
    p.drawEllipse(centre + QPointF(0, size * 0.12), size * 1.35, size * 0.22);
}

// A biplane seen from the side, nose to the right, about 230 units long, centred on the origin.
void drawBiplane(QPainter& p, const QColor& colour) {
    // The caller places and sizes the aircraft through the painter's transform. Pen and brush are
    // left changed, so callers that go on drawing with the same painter save and restore it.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);

    QPainterPath fuselage;
    // Runs from the nose along the back to the tail, then forward again under the belly.
    fuselage.moveTo(96, -13);
    fuselage.cubicTo(40, -15, -40, -9, -104, -4);
    fuselage.lineTo(-108, 0);
    fuselage.cubicTo(-60, 5, 20, 15, 96, 14);
    fuselage.closeSubpath();
    p.drawPath(fuselage);
    p.drawRoundedRect(QRectF(88, -16, 22, 33), 9, 9); // engine cowling

    // Pilot and windscreen.
    p.drawEllipse(QPointF(-6, -17), 6, 6);
    p.drawRect(QRectF(-14, -14, 16, 4));

    // Wings edge-on: a thin airfoil each, upper wing a little forward.
    QPainterPath upper;
    upper.moveTo(-14, -44);
    upper.cubicTo(10, -53, 60, -52, 74, -46);
    upper.lineTo(74, -43);
    upper.cubicTo(40, -43, 0, -42, -14, -41);
    upper.closeSubpath();
    p.drawPath(upper);
    // The same shape moved 6 back and 60 down, so a change to the upper wing changes both. The
    // interplane struts below use fixed end points and have to follow by hand.
    QPainterPath lower = upper.translated(-6, 60);
    p.drawPath(lower);

    // Tail: fin and rudder, stabiliser.
    QPainterPath fin;
    fin.moveTo(-78, -7);
    fin.cubicTo(-90, -22, -104, -34, -116, -30);
    fin.cubicTo(-122, -24, -120, -6, -114, 2);
    fin.closeSubpath();
    p.drawPath(fin);
    p.drawRoundedRect(QRectF(-124, -4, 42, 5), 2, 2);

    // Struts, wires, undercarriage.
    QPen strut(colour, 3.2, Qt::SolidLine, Qt::RoundCap);
    p.setPen(strut);
    p.drawLine(QPointF(8, -12), QPointF(12, -44)); // cabane
    p.drawLine(QPointF(40, -13), QPointF(46, -46));
    p.drawLine(QPointF(-6, 16), QPointF(-6, -42)); // interplane
    p.drawLine(QPointF(52, 16), QPointF(58, -44));
    p.setPen(QPen(colour, 1.1));
    // The two wires cross between the ends of the interplane struts drawn just above.
    p.drawLine(QPointF(-6, 16), QPointF(58, -44));
    p.drawLine(QPointF(-6, -42), QPointF(52, 16));
    p.setPen(strut);
    p.drawLine(QPointF(30, 12), QPointF(44, 40));
    p.drawLine(QPointF(62, 12), QPointF(44, 40));
    p.drawLine(QPointF(-100, 0), QPointF(-110, 10)); // tail skid
    p.setPen(QPen(colour, 5));
    // Without a fill the wheel is a ring: radius 10 with a pen of 5 covers 7.5 to 12.5.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(44, 42), 10, 10);

    // The spinning propeller: a faint disc.
    p.setPen(Qt::NoPen);
    QColor blur = colour;
    // This replaces the colour's own alpha instead of scaling it. 70 also stays under the
    // threshold of 100 in drawModify, which keeps the disc out of the blueprint's outline.
    blur.setAlpha(70);
    p.setBrush(blur);
    p.drawEllipse(QPointF(114, 0), 4, 34);
    p.setBrush(colour);
    p.drawEllipse(QPointF(112, 0), 4, 4);
}

// Painted from back to front: sky, sun, clouds, hills, fields, haze, aircraft, title. Each layer
// covers the ones before it, so the order of the blocks decides what is seen.
QImage drawMain() {
    // A new QImage holds undefined pixels, so the first fill must cover the whole picture.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Dice dice(1915);
    const double horizon = 350;

    // Below the horizon the gradient goes on with its last colour, so the fill leaves no gap
    // behind the hills.
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0.0, QColor(24, 44, 84));
    sky.setColorAt(0.45, QColor(86, 126, 178));
    sky.setColorAt(0.8, QColor(186, 190, 192));
    sky.setColorAt(1.0, QColor(236, 206, 158));
    p.fillRect(image.rect(), sky);

    // Low sun behind the haze.
    QRadialGradient sun(QPointF(150, horizon - 20), 260);
    sun.setColorAt(0.0, QColor(255, 236, 190, 200));
    sun.setColorAt(0.25, QColor(255, 214, 150, 90));
    sun.setColorAt(1.0, QColor(255, 200, 140, 0));
    // The clouds, hills and fields all rely on this pen being off; it stays so until the furrow
    // lines.
    p.setPen(Qt::NoPen);
    p.fillRect(image.rect(), sun);

    for (int i = 0; i < 9; ++i) {
        const double y = dice.range(110, horizon - 40);
        // For y = 200 the depth is 0.4, which gives a size of 44.8 and an opacity of 0.79. Over
        // the possible range, 110 to 310, the size falls from about 58 to 28.
        const double depth = (y - 100) / (horizon - 100); // higher clouds are nearer and bigger
        drawCloud(p, dice, QPointF(dice.range(-40, width + 40), y), 60 - depth * 38,
                  0.55 + 0.4 * (1 - depth));
    }

    // Hills fading into the haze, then the fields below the front.
    const QColor hills[] = {QColor(128, 140, 132), QColor(96, 114, 88), QColor(70, 90, 58)};
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath ridge;
        // The base lines are 344, 360 and 376. Each nearer ridge is drawn later and hides the foot
        // of the one behind.
        const double base = horizon - 6 + layer * 16;
        ridge.moveTo(0, height);
        // 640 is a multiple of 8, so the last point falls exactly on the right edge. With another
        // step the ridge would slope off to the corner.
        for (int x = 0; x <= width; x += 8) {
            const double y =
                base - 10 * std::sin(x / (70.0 + layer * 25) + layer * 1.7) - 5 * std::sin(x / 23.0 + layer);
            ridge.lineTo(x, y);
        }
        ridge.lineTo(width, height);
        ridge.closeSubpath();
        p.setBrush(hills[layer]);
        p.drawPath(ridge);
    }
    const double fieldTop = horizon + 34;
    const QColor fields[] = {QColor(92, 110, 60), QColor(120, 118, 66), QColor(78, 98, 52),
                             QColor(134, 124, 80)};
    const QPointF vanish(width * 0.42, horizon - 30);
    for (int i = -8; i < 10; ++i) {
        const double x0 = width * 0.42 + i * 150, x1 = width * 0.42 + (i + 1) * 150;
        auto at = [&](double x, double y) { // a point of a furrow line between the vanishing point and x
            // t is 0 at the vanishing point and 1 at the bottom edge. The vanishing point is at y
            // = 320, so at the field top, y = 384, t is 0.4 and a strip 150 wide at the bottom is
            // 60 wide there.
            const double t = (y - vanish.y()) / (height - vanish.y());
            return QPointF(vanish.x() + (x - vanish.x()) * t, y);
        };
        QPolygonF field{at(x0, fieldTop), at(x1, fieldTop), at(x1, height), at(x0, height)};
        // Adding 8 keeps the index from going negative, as i starts at -8.
        p.setBrush(fields[(i + 8) % 4]);
        p.drawPolygon(field);
    }
    p.setPen(QPen(QColor(52, 66, 40), 1.4));
    // The gap grows by 35 percent each time, for depth. The old step is added before it grows, so
    // the lines fall at 394, 400, 408.1 and so on, six in all.
    for (double y = fieldTop + 10, step = 6; y < height; y += step, step *= 1.35)
        p.drawLine(QPointF(0, y), QPointF(width, y));
    QLinearGradient haze(0, fieldTop - 40, 0, fieldTop + 30);
    haze.setColorAt(0, QColor(230, 206, 168, 120));
    haze.setColorAt(1, QColor(230, 206, 168, 0));
    p.fillRect(QRectF(0, fieldTop - 40, width, 70), haze);

    // Two aircraft: one near, one far off.
    p.save();
    // The transform works on the shape from the last call back: scaled, turned, then moved, so the
    // aircraft's origin lands at this point. As y runs downwards, the negative angle lifts the
    // nose.
    p.translate(205, 236);
    p.rotate(-7);
    p.scale(0.92, 0.92);
    drawBiplane(p, QColor(26, 28, 36));
    p.restore();
    p.save();
    p.translate(318, 158);
    p.rotate(4);
    // The far aircraft comes out about a quarter as large as the near one, and its partly
    // transparent colour lets the sky through.
    p.scale(0.22, 0.22);
    drawBiplane(p, QColor(44, 52, 72, 200));
    p.restore();

    // Title.
    // Kept to the left part: the menu's buttons stand on the right.
    QFont title("DejaVu Serif", 30, QFont::Bold);
    // The pixel size takes the place of the point size given above, so the text does not depend on
    // the screen resolution the platform reports.
    title.setPixelSize(34);
    p.setFont(title);
    const QRectF titleBox(28, 24, 350, 44);
    p.setPen(QColor(10, 14, 24, 170));
    // The dark copy, two pixels right and down, must come first to lie under the light text as its
    // shadow.
    p.drawText(titleBox.translated(2, 2), Qt::AlignLeft | Qt::AlignVCenter, "Rezudede Vovevir");
    p.setPen(QColor(246, 236, 212));
    p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, "Rezudede Vovevir");
    QFont sub("DejaVu Serif", 12, QFont::Normal, true);
    sub.setPixelSize(15);
    p.setFont(sub);
    const QRectF subBox(31, 66, 350, 22);
    const char* subtitle = "A companion for Skyreach careers";
    p.setPen(QColor(10, 14, 24, 150));
    p.drawText(subBox.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    p.setPen(QColor(236, 228, 204));
    p.drawText(subBox, Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    return image;
}

QImage drawCampaign() {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Each picture has its own sequence, so a change to the random draws in one leaves the others
    // as they are.
    Dice dice(1918);

    // Parchment: warm paper, flecks, darker towards the edges, a stain or two.
    p.fillRect(image.rect(), QColor(230, 214, 172));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 2600; ++i) {
        // One shade is added to all three channels, so flecks differ in brightness and hardly in
        // hue. It runs from -30 to 19, which keeps every channel within 0 to 255.
        const int shade = static_cast<int>(dice.range(-30, 20));
        p.setBrush(QColor(200 + shade, 180 + shade, 130 + shade, 60));
        p.drawEllipse(QPointF(dice.range(0, width), dice.range(0, height)), dice.range(0.5, 2.2),
                      dice.range(0.5, 2.2));
    }
    for (int i = 0; i < 3; ++i) {
        const QPointF c(dice.range(60, width - 60), dice.range(60, height - 60));
        const double r = dice.range(30, 70);
        QRadialGradient stain(c, r);
        // Clear in the middle, strongest at 85 percent of the radius and clear again at the rim: a
        // ring, as a wet cup leaves.
        stain.setColorAt(0.0, QColor(180, 140, 80, 0));
        stain.setColorAt(0.85, QColor(170, 128, 70, 40));
        stain.setColorAt(1.0, QColor(170, 128, 70, 0));
        p.setBrush(stain);
        p.drawEllipse(c, r, r);
    }
    // The radius is 396.8 and darkening starts at 0.6 of it, about 238 pixels from the centre. The
    // corners, 400 away, get the full tint.
    QRadialGradient edge(QPointF(width / 2.0, height / 2.0), width * 0.62);
    edge.setColorAt(0.6, QColor(120, 84, 40, 0));
    edge.setColorAt(1.0, QColor(120, 84, 40, 110));
    p.fillRect(image.rect(), edge);

    // Map grid with its squares lettered and numbered.
    p.setPen(QPen(QColor(150, 120, 80, 110), 1));
    // Gives lines at x = 40 to 600 and y = 30 to 450, so 7 columns and 6 rows. The label loops
    // below repeat these starts and steps and must change with them.
    for (int x = 40; x < width; x += 80) p.drawLine(x, 30, x, height - 30);
    for (int y = 30; y < height; y += 70) p.drawLine(30, y, width - 30, y);
    QFont small("DejaVu Serif", 8);
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(QColor(110, 80, 50));
    for (int i = 0; i < 7; ++i)
        p.drawText(QRectF(40 + i * 80, 14, 80, 14), Qt::AlignCenter, QString(QChar('A' + i)));
    for (int i = 0; i < 6; ++i)
        p.drawText(QRectF(12, 30 + i * 70, 16, 70), Qt::AlignCenter, QString::number(i + 1));

    // Woods.
    for (int wood = 0; wood < 7; ++wood) {
        // Trees spread at most 30 sideways and 16 up or down, so this margin of 70 keeps each wood
        // clear of the border.
        const QPointF c(dice.range(70, width - 70), dice.range(70, height - 70));
        for (int t = 0; t < 26; ++t) {
            p.setPen(QPen(QColor(90, 110, 70, 150), 1));
            p.setBrush(QColor(120, 140, 90, 90));
            p.drawEllipse(c + QPointF(dice.range(-30, 30), dice.range(-16, 16)), 5, 5);
        }
    }

    // Rivers.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(80, 110, 140, 200), 3.2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath river;
    river.moveTo(30, 120);
    // The control points on both sides of (320, 240) lie nearly on one line through it, so the two
    // curves join without a visible kink.
    river.cubicTo(160, 90, 180, 260, 320, 240);
    river.cubicTo(450, 220, 470, 380, 610, 410);
    p.drawPath(river);
    p.setPen(QPen(QColor(80, 110, 140, 180), 2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath brook;
    brook.moveTo(240, 30);
    brook.cubicTo(250, 110, 300, 160, 300, 238);
    p.drawPath(brook);

    // Roads between the towns.
    const QPointF towns[] = {{110, 380}, {200, 160}, {330, 300}, {470, 110}, {540, 330}, {420, 420}};
    p.setPen(QPen(QColor(140, 96, 60, 170), 1.6, Qt::DashLine));
    // Joins each town to the next. The 6 is the length of the array above and must follow it. The
    // town squares are drawn afterwards to cover the road ends.
    for (int i = 0; i + 1 < 6; ++i) p.drawLine(towns[i], towns[i + 1]);
    p.drawLine(towns[1], towns[3]);
    p.setPen(QPen(QColor(90, 40, 30), 1));
    p.setBrush(QColor(150, 50, 40));
    for (const QPointF& t : towns) p.drawRect(QRectF(t.x() - 4, t.y() - 4, 8, 8));

    // The front: two trench lines with no man's land between, from the top right down to the
    // bottom left.
    auto frontLine = [&](double offset) {
        QPolygonF line;
        // 61 points from top right to bottom left, with sine waves bending the line. The offset
        // moves it sideways only, so the two fronts at -14 and 14 have the same shape, 28 pixels
        // apart.
        for (int i = 0; i <= 60; ++i) {
            const double t = i / 60.0;
            const double x = 560 - t * 470 + 26 * std::sin(t * 9) + offset;
            const double y = 30 + t * 420 + 10 * std::sin(t * 23);
            line << QPointF(x, y);
        }
        return line;
    };
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 50, 90, 220), 2.6));
    p.drawPolyline(frontLine(-14));
    p.setPen(QPen(QColor(160, 30, 30, 230), 2.6));
    p.drawPolyline(frontLine(14));
    // Saw-tooth marks of the trenches on each side.
    const QPolygonF ours = frontLine(14), theirs = frontLine(-14);
    for (int i = 0; i + 1 < ours.size(); ++i) {
        const QPointF a = ours[i], b = ours[i + 1];
        const QPointF d = b - a;
        // Perpendicular to the step and 0.35 of its length. Since y grows at every step, n points
        // right; subtracting it on the right-hand line and adding it on the left-hand one turns
        // both rows of teeth towards the strip between.
        const QPointF n(d.y() * 0.35, -d.x() * 0.35);
        p.setPen(QPen(QColor(160, 30, 30, 200), 1.4));
        p.drawLine((a + b) / 2, (a + b) / 2 - n);
        const QPointF c = theirs[i], e = theirs[i + 1];
        p.setPen(QPen(QColor(40, 50, 90, 200), 1.4));
        p.drawLine((c + e) / 2, (c + e) / 2 + n);
    }

    // Compass rose.
    p.save();
    p.translate(width - 70, height - 72);
    p.setPen(QPen(QColor(90, 60, 40), 1));
    p.setBrush(QColor(240, 226, 190, 200));
    p.drawEllipse(QPointF(0, 0), 30, 30);
    for (int k = 0; k < 4; ++k) {
        QPolygonF point{QPointF(0, -28), QPointF(6, 0), QPointF(-6, 0)};
        p.setBrush(k == 0 ? QColor(150, 50, 40) : QColor(90, 60, 40));
        p.drawPolygon(point);
        // Four quarter turns bring the painter back to upright, so the N below is drawn straight
        // above the first point, the red one.
        p.rotate(90);
    }
    p.setPen(QColor(90, 60, 40));
    p.drawText(QRectF(-10, -48, 20, 16), Qt::AlignCenter, "N");
    p.restore();

    // Double border.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(100, 70, 40), 2));
    p.drawRect(QRectF(6, 6, width - 12, height - 12));
    p.setPen(QPen(QColor(100, 70, 40), 1));
    p.drawRect(QRectF(10, 10, width - 20, height - 20));
    return image;
}

// The Modify Campaign screen: a workshop blueprint of a biplane, with a pencil on
// it. The screen's buttons stand on the left, so the drawing keeps to the right.
QImage drawModify() {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Dice dice(1917);

    // Blueprint paper: deep blue, lighter in the middle, with a fine and a coarse grid.
    QRadialGradient paper(QPointF(width * 0.6, height * 0.45), width * 0.8);
    paper.setColorAt(0.0, QColor(40, 86, 150));
    paper.setColorAt(1.0, QColor(18, 44, 92));
    p.fillRect(image.rect(), paper);
    p.setPen(QPen(QColor(170, 200, 240, 40), 1));
    for (int x = 0; x < width; x += 16) p.drawLine(x, 0, x, height);
    for (int y = 0; y < height; y += 16) p.drawLine(0, y, width, y);
    // Every fifth fine line falls on a coarse one, 5 times 16 being 80, so the two grids stay
    // aligned.
    p.setPen(QPen(QColor(190, 215, 250, 80), 1));
    for (int x = 0; x < width; x += 80) p.drawLine(x, 0, x, height);
    for (int y = 0; y < height; y += 80) p.drawLine(0, y, width, y);

    // The aircraft from the side, as a chalk outline: the silhouette's edge pixels, over a faint wash.
    const QColor chalk(232, 242, 255, 215);
    QImage silhouette(420, 220, QImage::Format_ARGB32);
    // The edge search reads alpha, so the background has to start fully transparent.
    silhouette.fill(Qt::transparent);
    {
        // This painter ends with the block, so drawing is finished before the pixels are read.
        QPainter s(&silhouette);
        s.setRenderHint(QPainter::Antialiasing);
        s.translate(210, 110);
        s.scale(1.1, 1.1);
        drawBiplane(s, Qt::white);
    }
    // A second image is needed: writing the wash, with its alpha of 34, into the silhouette would
    // make finished pixels count as outside for their neighbours.
    QImage outline(silhouette.size(), QImage::Format_ARGB32);
    outline.fill(Qt::transparent);
    // Positions beyond the image count as outside, so the neighbour test can be used at the border
    // without reading past it.
    auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < silhouette.width() && y < silhouette.height() &&
               qAlpha(silhouette.pixel(x, y)) > 100;
    };
    for (int y = 0; y < silhouette.height(); ++y) {
        for (int x = 0; x < silhouette.width(); ++x) {
            if (!inside(x, y)) continue;
            // A pixel belongs to the edge if at least one of its four direct neighbours is
            // outside.
            const bool edge =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            outline.setPixelColor(x, y, edge ? chalk : QColor(200, 225, 255, 34));
        }
    }
    // The subtraction puts the silhouette's origin, at (210, 110) in its image, on (390, 165) of
    // the sheet.
    p.drawImage(QPointF(390 - 210, 165 - 110), outline);

    // The plan view: wings, fuselage and tailplane as plain outlines.
    p.setPen(QPen(chalk, 1.6));
    p.setBrush(Qt::NoBrush);
    p.save();
    p.translate(350, 352);
    p.scale(0.75, 0.75);
    p.drawRoundedRect(QRectF(-150, -18, 300, 36), 10, 10); // upper wing
    p.drawRoundedRect(QRectF(-128, 22, 256, 30), 10, 10);  // lower wing, drawn below
    p.drawRoundedRect(QRectF(-14, -62, 28, 170), 12, 12);  // fuselage
    p.drawRoundedRect(QRectF(-54, 94, 108, 20), 6, 6);     // tailplane
    p.drawLine(QPointF(-110, -18), QPointF(-110, 18));     // ailerons
    p.drawLine(QPointF(110, -18), QPointF(110, 18));
    p.restore();

    // Dimension lines with arrow heads and figures.
    auto dimension = [&](QPointF a, QPointF b, const QString& text) {
        p.setPen(QPen(chalk, 1));
        p.drawLine(a, b);
        // Unit vector from a to b; the two points must differ, or this divides by zero.
        const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
        const QPointF n(-d.y(), d.x());
        // At each end dir points inwards along the line, so the base of the head lies 9 pixels
        // inside and its tip touches the end point.
        for (const auto& [tip, dir] : {std::pair{a, d}, std::pair{b, -d}}) {
            QPolygonF head{tip, tip + dir * 9 + n * 3.5, tip + dir * 9 - n * 3.5};
            p.setBrush(chalk);
            p.drawPolygon(head);
        }
        p.setBrush(Qt::NoBrush);
        QFont f("DejaVu Sans Mono", 8);
        f.setPixelSize(12);
        p.setFont(f);
        p.drawText(QRectF((a + b) / 2 - QPointF(60, 20), QSizeF(120, 16)), Qt::AlignCenter, text);
    };
    // The upper wing is 300 units wide at scale 0.75 around x = 350, so it runs from 237.5 to
    // 462.5. The figures are plain text and are not worked out from the drawing.
    dimension(QPointF(237, 294), QPointF(463, 294), "8.08 m");
    // No text here, because the helper centres it above the middle of the line, where an upright
    // line would run into it. The label is drawn to the right instead, with the font and pen left
    // by the last dimension call.
    dimension(QPointF(540, 138), QPointF(540, 222), "");
    // The side view reaches from -124 at the tail to 118 at the propeller disc; at scale 1.1
    // around x = 390 that is about 254 to 520.
    dimension(QPointF(254, 246), QPointF(520, 246), "6.22 m");
    p.drawText(QRectF(548, 172, 60, 16), Qt::AlignLeft | Qt::AlignVCenter, "2.80 m");

    // Title block in the corner.
    p.setPen(QPen(chalk, 1.4));
    const QRectF block(width - 236, height - 78, 220, 62);
    p.drawRect(block);
    p.drawLine(QPointF(block.left(), block.top() + 24), QPointF(block.right(), block.top() + 24));
    p.drawLine(QPointF(block.left() + 120, block.top() + 24), QPointF(block.left() + 120, block.bottom()));
    QFont heading("DejaVu Sans", 9, QFont::Bold);
    heading.setPixelSize(13);
    p.setFont(heading);
    // Taking 38 off the block's height of 62 leaves the 24-pixel strip above the dividing line.
    p.drawText(block.adjusted(8, 0, -8, -38), Qt::AlignLeft | Qt::AlignVCenter, "MODIFICATIONS");
    QFont small("DejaVu Sans Mono", 8);
    small.setPixelSize(11);
    p.setFont(small);
    p.drawText(QRectF(block.left() + 8, block.top() + 28, 110, 14), Qt::AlignLeft, "SHEET 5 OF 21");
    p.drawText(QRectF(block.left() + 8, block.top() + 44, 110, 14), Qt::AlignLeft, "SCALE 1:20");
    p.drawText(QRectF(block.left() + 126, block.top() + 28, 90, 14), Qt::AlignLeft, "REV. C");
    p.drawText(QRectF(block.left() + 126, block.top() + 44, 90, 14), Qt::AlignLeft, "1917");

    // The calendar leaf pinned to the sheet is drawn by the screen itself, with the campaign's date.

    // A pencil lying across the lower sheet.
    p.save();
    p.translate(520, 372);
    p.rotate(-10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    // The shadow comes first, a little lower and further right, so that the pencil covers most of
    // it.
    p.drawRect(QRectF(-96, 4, 180, 12));
    p.setBrush(QColor(214, 172, 60));
    p.drawRect(QRectF(-100, -6, 176, 12));
    p.setBrush(QColor(232, 206, 160));
    p.drawPolygon(QPolygonF{QPointF(76, -6), QPointF(100, 0), QPointF(76, 6)});
    p.setBrush(QColor(50, 50, 54));
    p.drawPolygon(QPolygonF{QPointF(93, -2), QPointF(100, 0), QPointF(93, 2)});
    p.setBrush(QColor(190, 80, 90));
    p.drawRect(QRectF(-112, -6, 12, 12));
    p.restore();

    // The sheet's own border.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(220, 234, 255, 150), 2));
    p.drawRect(QRectF(8, 8, width - 16, height - 16));
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // Drawing text needs fonts, and fonts need a platform; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must come after the platform is set, since the constructor loads it, and before any picture
    // is drawn.
    QGuiApplication app(argc, argv);
    // Checked after the constructor because Qt takes its own options, such as -platform, out of
    // argc and argv. A wrong call ends with 2, a failure with the folder or a file with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeart FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Creates parent folders as well and also succeeds if the folder is already there.
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "makeart: cannot create %s\n", argv[1]);
        return 1;
    }
    const struct {
        const char* name;
        // All three pictures are drawn before the first is saved.
        QImage image;
    } pictures[] = {{"main.bmp", drawMain()}, {"campaign.bmp", drawCampaign()}, {"modify.bmp", drawModify()}};
    for (const auto& picture : pictures) {
        // Stops at the first failure; pictures saved before it stay in the folder.
        if (!picture.image.save(folder.filePath(picture.name), "BMP")) {
            std::fprintf(stderr, "makeart: cannot write %s\n", picture.name);
            return 1;
        }
    }
    return 0;
}
