// makemaps FOLDER: draws the four region maps ("alsace.bmp", "flanders.bmp", "marne.bmp",
// "verdun.bmp", 460 x 460) from the program's own town tables, so that every town stands exactly
// where the debrief's readout places it. Also writes the journal's three short typing sounds.
//
// Pure yellow and pure red never appear in a map: the debrief draws the flight path and the crash
// marks in those colours on top.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "TypingSounds.h"
#include "debrief/Towns.h"

namespace {

using vv::debrief::PixelX;
using vv::debrief::PixelY;

// Also used for the halo behind town names and the lower half of the compass needle, so those
// blend with the sheet.
const QColor paper(233, 222, 191);
const QColor ink(74, 52, 34);
const QColor water(110, 140, 160);
const QColor sea(170, 192, 196);
const QColor road(160, 120, 84);
const QColor front(120, 40, 52); // a dark crimson, well away from pure red

// A small repeatable random source: the same seed gives the same sheet on each run, so the maps
// can be regenerated without changing their noise.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    double next() {
        // The unsigned arithmetic wraps at 2^32, which is part of the generator. The low 8 bits,
        // the least random in this kind of generator, are dropped before scaling to 0 up to just
        // under 1.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
    }

private:
    std::uint32_t state_;
};

// Goes through the debrief's own PixelX and PixelY; a separate conversion here could let the maps
// and the readout disagree.
QPointF townPixel(const vv::debrief::Town& t) {
    return {PixelX(t.X), PixelY(t.Y)};
}

// Matches the name exactly within one region's table. An unknown name gives (0, 0), the top-left
// corner, so the spellings in the river and road lists must be those of the table.
QPointF townAt(std::string_view region, std::string_view name) {
    for (const auto& t : vv::debrief::TownTable(region))
        if (t.Name == name) return townPixel(t);
    return {};
}

// Overwrites every pixel of the image, so it has to run before anything else is drawn.
void drawPaper(QImage& image, std::uint32_t seed) {
    image.fill(paper);
    Dice dice(seed);
    // Foxing and uneven ink: a little noise, darker towards the edges as on an old sheet.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Distance to the nearest border in units of 40 pixels. At the border it is 0 and the
            // paper darkens by 22, at 20 pixels in it is 0.5 and darkens by 11, and from 40 pixels
            // on only the noise of up to 5 either way is left.
            const double edge = std::min({x, y, image.width() - 1 - x, image.height() - 1 - y}) / 40.0;
            const double shade = (dice.next() - 0.5) * 10 - (edge < 1 ? (1 - edge) * 22 : 0);
            const QColor c = paper;
            // The upper limit of 254 keeps the paper off the full 255 that both mark colours need
            // in red. Blue takes only 0.8 of the shade, so it moves less than the other two.
            image.setPixelColor(x, y,
                                QColor(std::clamp(int(c.red() + shade), 0, 254),
                                       std::clamp(int(c.green() + shade), 0, 254),
                                       std::clamp(int(c.blue() + shade * 0.8), 0, 254)));
        }
}

void drawGrid(QPainter& p) {
    // Ten-mile squares.
    p.setPen(QPen(QColor(196, 180, 146), 1, Qt::DotLine));
    // 46 pixels stand for ten miles, so the 460-pixel sheet is ten squares wide. Only the nine
    // inner lines are drawn, since the frame marks the edges. The scale bar in drawCartouche uses
    // the same 46 and must change with it.
    for (int i = 1; i < 10; ++i) {
        p.drawLine(QPointF(i * 46.0, 0), QPointF(i * 46.0, 460));
        p.drawLine(QPointF(0, i * 46.0), QPointF(460, i * 46.0));
    }
}

// Draws one smooth stroke through the points in the given order, with a gentle bend in each leg.
void drawRiver(QPainter& p, const std::vector<QPointF>& points, double width) {
    // A single point makes no line, and front() on an empty list would be undefined.
    if (points.size() < 2) return;
    QPainterPath path(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF a = points[i - 1], b = points[i];
        // The control point is the middle of the leg, pushed sideways by 15% of its length. From
        // (0, 0) to (100, 0) it is (50, -15), and the curve itself rises half as far, 7.5 pixels.
        // The push is to the left of the direction of travel, so reversing the points bends the
        // river the other way.
        const QPointF mid = (a + b) / 2 + QPointF((b - a).y() * 0.15, -(b - a).x() * 0.15);
        path.quadTo(mid, b);
    }
    // An open path is still filled if a brush is set, so one left over from earlier drawing, such
    // as the sea's, would flood the bends.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(water, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

void drawRoads(QPainter& p, std::string_view region,
               const std::vector<std::pair<const char*, const char*>>& roads) {
    // Roads are straight dashes from town centre to town centre; drawTowns later covers their ends
    // with the dots.
    p.setPen(QPen(road, 1.2, Qt::DashLine));
    for (const auto& [from, to] : roads) p.drawLine(townAt(region, from), townAt(region, to));
}

// Works in three passes: reserve the space of all dots, draw the dots, then place the names.
// Reserving first keeps a name off the dot of a town that comes later in the table. Among the
// names, earlier towns get first choice.
void drawTowns(QPainter& p, std::string_view region) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(11);
    font.setItalic(true);
    p.setFont(font);
    const QFontMetricsF metrics(font);
    const auto towns = vv::debrief::TownTable(region);
    // Every town's dot is kept clear; each name takes the first free place around its town.
    std::vector<QRectF> taken;
    // The 8 x 8 box just holds the dot: radius 3.2 plus half of the 1-pixel pen is 3.7.
    for (const auto& t : towns) taken.push_back(QRectF(townPixel(t) - QPointF(4, 4), QSizeF(8, 8)));
    for (const auto& t : towns) {
        const QPointF at = townPixel(t);
        p.setPen(QPen(ink, 1));
        p.setBrush(paper);
        p.drawEllipse(at, 3.2, 3.2);
        p.setBrush(ink);
        p.drawEllipse(at, 1.2, 1.2);
    }
    for (const auto& t : towns) {
        const QPointF at = townPixel(t);
        // The name is a view with no promise of a closing zero, so its length is passed along.
        const QString name = QString::fromLatin1(t.Name.data(), static_cast<int>(t.Name.size()));
        const double w = metrics.horizontalAdvance(name), h = metrics.height();
        // Top-left corners in order of preference: right, left, above, below, then the four
        // diagonals from upper right round to upper left. The first entry is also the fallback
        // further down.
        const QPointF places[] = {{at.x() + 6, at.y() - h / 2},     {at.x() - 6 - w, at.y() - h / 2},
                                  {at.x() - w / 2, at.y() - 5 - h}, {at.x() - w / 2, at.y() + 5},
                                  {at.x() + 4, at.y() - 3 - h},     {at.x() + 4, at.y() + 3},
                                  {at.x() - 4 - w, at.y() + 3},     {at.x() - 4 - w, at.y() - 3 - h}};
        QRectF chosen;
        for (const QPointF& topLeft : places) {
            const QRectF box(topLeft, QSizeF(w, h));
            // The frame covers the outer 2 pixels of the sheet; these limits keep a name at least
            // one pixel inside it.
            if (box.left() < 3 || box.right() > 457 || box.top() < 3 || box.bottom() > 457) continue;
            bool clear = true;
            for (const QRectF& other : taken)
                if (other.intersects(box)) clear = false;
            if (clear) {
                chosen = box;
                break;
            }
        }
        // A null rectangle means that no place was free. The name then goes to the right of its
        // town even if it overlaps something or leaves the sheet, so no town loses its label.
        if (chosen.isNull()) chosen = QRectF(places[0], QSizeF(w, h));
        // Fallback places are recorded too, so that later names avoid them.
        taken.push_back(chosen);
        // A halo of paper keeps the names readable over rivers and roads.
        QPainterPath text;
        // addText wants the left end of the baseline, not the top of the box, hence the ascent.
        // Having the text as a path lets it be stroked first and filled afterwards: the 3-pixel
        // pen reaches 1.5 pixels outside the letters, and the ink fill then restores their full
        // shape.
        text.addText(QPointF(chosen.left(), chosen.top() + metrics.ascent()), font, name);
        p.setPen(QPen(paper, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(text);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(text);
    }
}

void drawCartouche(QPainter& p, const QString& title, QPointF corner) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(15);
    font.setBold(true);
    const QFontMetricsF metrics(font);
    QFont small(QStringLiteral("DejaVu Serif"));
    small.setPixelSize(9);
    // The room the scale row needs: a 12 margin, the 46 bar, a gap of 6, the words and another 12.
    // The box takes this or the title's width plus 24, whichever is larger, so a short title
    // cannot squeeze the bar.
    const double scaleWidth =
        12 + 46 + 6 + QFontMetricsF(small).horizontalAdvance(QStringLiteral("10 miles")) + 12;
    const QRectF box(corner, QSizeF(std::max(metrics.horizontalAdvance(title) + 24, scaleWidth), 46));
    p.setPen(QPen(ink, 1.5));
    p.setBrush(QColor(240, 232, 206));
    p.drawRect(box);
    p.setPen(QPen(ink, 0.8));
    p.drawRect(box.adjusted(3, 3, -3, -3));
    p.setFont(font);
    // The title is centred in the upper part only; the lowest 18 pixels are left for the scale
    // bar.
    p.drawText(box.adjusted(0, 4, 0, -18), Qt::AlignCenter, title);
    // A ten-mile scale bar.
    const double left = box.left() + 12, y = box.bottom() - 12;
    // The bar is 46 pixels long, one square of the grid, and so reads as ten miles on each map.
    p.setPen(QPen(ink, 1));
    p.drawLine(QPointF(left, y), QPointF(left + 46, y));
    p.drawLine(QPointF(left, y - 3), QPointF(left, y + 3));
    p.drawLine(QPointF(left + 46, y - 3), QPointF(left + 46, y + 3));
    p.setFont(small);
    p.drawText(QPointF(left + 52, y + 3), QStringLiteral("10 miles"));
}

// The point c is the centre of the needle. The drawing reaches 34 pixels above it, to the top of
// the letter, and 18 below, so c must keep that distance from the edges.
void drawCompass(QPainter& p, QPointF c) {
    p.setPen(QPen(ink, 1));
    p.setBrush(ink);
    QPolygonF needle;
    needle << c + QPointF(0, -18) << c + QPointF(4, 0) << c + QPointF(0, 18) << c + QPointF(-4, 0);
    p.drawPolygon(needle);
    p.setBrush(paper);
    // The whole needle is already filled with ink; painting its lower half again in paper leaves
    // only an outline there, so the dark half points north.
    QPolygonF south;
    south << c + QPointF(4, 0) << c + QPointF(0, 18) << c + QPointF(-4, 0);
    p.drawPolygon(south);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(c.x() - 10, c.y() - 34, 20, 14), Qt::AlignCenter, QStringLiteral("N"));
}

void drawFront(QPainter& p) {
    QPainterPath line;
    bool first = true;
    // The points go through the same conversion as the towns, so the front lies correctly between
    // them.
    for (const auto& v : vv::debrief::FrontLine()) {
        const QPointF at(PixelX(v.X), PixelY(v.Y));
        if (first)
            line.moveTo(at);
        else
            line.lineTo(at);
        first = false;
    }
    // The trench line: a broad pale band with a dark saw-tooth line on it.
    p.setBrush(Qt::NoBrush);
    // The same path is stroked twice, and the wide pale band must come first or it would hide the
    // dark line.
    p.setPen(QPen(QColor(214, 186, 170), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
    p.setPen(QPen(front, 2, Qt::DashDotLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(front);
    // These two positions are fixed pixels, not derived from the line; if the front's points move,
    // the words must be moved by hand to stay on their sides.
    p.drawText(QPointF(150, 330), QStringLiteral("ALLIED"));
    p.drawText(QPointF(262, 330), QStringLiteral("GERMAN"));
}

// Makes sure no pixel is exactly the path's yellow or the crash marks' red.
void keepMarkColoursFree(QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Changing red and blue by one step is invisible but enough: yellow (255, 255, 0)
            // becomes (254, 255, 1) and red (255, 0, 0) becomes (254, 0, 1). Neither result is a
            // mark colour again.
            const QRgb c = image.pixel(x, y);
            if ((qRed(c) == 255 && qGreen(c) == 255 && qBlue(c) == 0) ||
                (qRed(c) == 255 && qGreen(c) == 0 && qBlue(c) == 0))
                image.setPixel(x, y, qRgb(qRed(c) - 1, qGreen(c), qBlue(c) + 1));
        }
}

// Builds one map in layers, each covering the one before: paper, grid, sea and rivers, roads,
// front, cartouche and compass, towns, frame. The name selects both the drawing branch and the
// town table, and any name other than the three tested ends up in the Alsace branch.
QImage region(std::string_view name, std::uint32_t seed) {
    QImage image(460, 460, QImage::Format_RGB32);
    drawPaper(image, seed);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawGrid(p);
    // Ties a river's course to its towns: a point is a town's pixel plus a small offset that leads
    // the water past the dot instead of through it. If a town moves in the table, the river
    // follows.
    const auto at = [&](const char* town) { return townAt(name, town); };
    if (name == "Flanders") {
        // The Channel and the North Sea to the north-west of the coast.
        QPainterPath coast;
        // The outline runs down the left edge, back up along the coast and closes along the top,
        // so the fill covers the sea side. The strokes on the sheet's edges vanish under the
        // frame.
        coast.moveTo(0, 0);
        coast.lineTo(0, 372);
        coast.lineTo(12, 356);
        coast.lineTo(16, 250);
        coast.lineTo(22, 120);
        coast.lineTo(24, 86);
        coast.lineTo(80, 66);
        coast.lineTo(132, 52);
        coast.lineTo(218, 15);
        coast.lineTo(252, 0);
        coast.closeSubpath();
        p.setPen(QPen(water, 1.5));
        p.setBrush(sea);
        p.drawPath(coast);
        drawRiver(p,
                  {QPointF(0, 372), at("Abbeville"), at("Amiens") + QPointF(-8, -6),
                   at("Albert") + QPointF(-6, 10), at("St Quentin") + QPointF(-10, -6)},
                  2.2); // the Somme
        drawRiver(p,
                  {at("Arras") + QPointF(4, -6), at("Douai") + QPointF(-8, 6),
                   at("Valenciennes") + QPointF(-6, 8), QPointF(460, 300)},
                  1.8); // the Scarpe and the Scheldt
        drawRiver(p,
                  {at("Aire") + QPointF(-20, 8), at("Armentieres") + QPointF(0, 8),
                   at("Courtai") + QPointF(0, 10), QPointF(460, 104)},
                  1.8); // the Lys
        drawRiver(p, {at("Nieuport") + QPointF(0, -6), at("Ypres") + QPointF(-14, -10), at("Ypres")},
                  1.4); // the Yser
        // Drawn after the rivers, so that roads cross over the water.
        drawRoads(p, name,
                  {{"Calais", "St Omer"},
                   {"St Omer", "Aire"},
                   {"Aire", "Bethune"},
                   {"Bethune", "Lens"},
                   {"Lens", "Arras"},
                   {"Arras", "Doullens"},
                   {"Doullens", "Amiens"},
                   {"Arras", "Cambrai"},
                   {"Lille", "Roubaix"},
                   {"Lille", "Douai"},
                   {"Ypres", "Roulers"},
                   {"Dunkerque", "Ypres"},
                   {"Armentieres", "Lille"},
                   {"Tournai", "Valenciennes"},
                   {"Cambrai", "St Quentin"}});
        // Only this branch draws the front, and it comes after the rivers and roads so that its
        // band lies over them.
        drawFront(p);
        // drawTowns knows nothing of the cartouche or the compass and draws over them, so their
        // positions are set for each map and have to be clear of its towns.
        drawCartouche(p, QStringLiteral("FLANDERS"), QPointF(8, 8));
        drawCompass(p, QPointF(430, 40));
    } else if (name == "Marne") {
        drawRiver(p,
                  {QPointF(0, 330), at("Meaux") + QPointF(6, 8), at("Chateau Thierry") + QPointF(0, 8),
                   at("Epernay") + QPointF(-4, 8), at("Chalons Sur-Marne") + QPointF(0, 10),
                   QPointF(460, 360)},
                  2.4); // the Marne
        drawRiver(p,
                  {QPointF(0, 150), at("Compiegne") + QPointF(0, 8), at("Soissons") + QPointF(0, 8),
                   at("Fismes") + QPointF(10, -12), QPointF(460, 180)},
                  2.0); // the Aisne
        drawRiver(p, {at("Noyon") + QPointF(-30, -40), at("Noyon") + QPointF(-6, 6), at("Compiegne")},
                  1.6); // the Oise
        drawRoads(p, name,
                  {{"Senlis", "Compiegne"},
                   {"Compiegne", "Soissons"},
                   {"Soissons", "Reims"},
                   {"Reims", "Rethel"},
                   {"Reims", "Epernay"},
                   {"Epernay", "Chalons Sur-Marne"},
                   {"Meaux", "Chateau Thierry"},
                   {"Chateau Thierry", "Epernay"},
                   {"Laon", "Soissons"},
                   {"Noyon", "Laon"},
                   {"Coulommiers", "Sezanne"},
                   {"Vertus", "Sezanne"}});
        drawCartouche(p, QStringLiteral("MARNE"), QPointF(20, 404));
        drawCompass(p, QPointF(430, 40));
    } else if (name == "Verdun") {
        // The first and last points lie on the sheet's border, so the river runs off the map
        // instead of stopping short of it.
        drawRiver(p,
                  {QPointF(150, 460), at("St Dizier") + QPointF(60, 20), at("St Mihiel") + QPointF(-8, 4),
                   at("Verdun") + QPointF(6, 6), at("Montmedy") + QPointF(30, 20), QPointF(230, 0)},
                  2.4); // the Meuse
        drawRiver(p,
                  {QPointF(360, 460), at("Nancy") + QPointF(-10, 6), at("Metz") + QPointF(-6, 6),
                   at("Thionville") + QPointF(-8, 4), QPointF(400, 0)},
                  2.2); // the Moselle
        drawRoads(p, name,
                  {{"St Menehould", "Verdun"},
                   {"Verdun", "Metz"},
                   {"Verdun", "St Mihiel"},
                   {"St Mihiel", "Toul"},
                   {"Toul", "Nancy"},
                   {"Metz", "Brier"},
                   {"Brier", "Thionville"},
                   {"Vitry Le Francois", "St Dizier"},
                   {"St Dizier", "St Mihiel"}});
        drawCartouche(p, QStringLiteral("VERDUN"), QPointF(20, 20));
        drawCompass(p, QPointF(430, 420));
    } else { // Alsace
        // Starts 10 pixels below the sheet; the painter clips what falls outside, so the rounded
        // end of the stroke stays out of sight.
        drawRiver(p,
                  {QPointF(460, 470), at("Basel") + QPointF(-4, -6), at("Steinenstadt") + QPointF(6, 0),
                   at("Neuf Brisach") + QPointF(8, 0), at("Strasbourg") + QPointF(6, -6), QPointF(460, 0)},
                  2.6); // the Rhine
        // Ends to the left of Strasbourg's dot while the Rhine passes to its right, which keeps
        // the two rivers apart there.
        drawRiver(p,
                  {at("Mulhouse") + QPointF(6, 6), at("Reguisheim"), at("Colmar") + QPointF(6, 0),
                   at("Selestat") + QPointF(-6, 6), at("Strasbourg") + QPointF(-6, 4)},
                  1.6); // the Ill
        drawRiver(p,
                  {at("Epinal") + QPointF(0, 30), at("Epinal") + QPointF(-6, 4),
                   at("Luneville") + QPointF(-20, 20), at("Nancy") + QPointF(8, 8), QPointF(150, 0)},
                  2.0); // the Moselle
        drawRoads(p, name,
                  {{"Nancy", "Luneville"},
                   {"Luneville", "Sarreborg"},
                   {"Luneville", "St Die"},
                   {"St Die", "Selestat"},
                   {"Colmar", "Mulhouse"},
                   {"Mulhouse", "Basel"},
                   {"Thann", "Belfort"},
                   {"Epinal", "Mirecourt"},
                   {"Toul", "Nancy"},
                   {"Epinal", "St Die"}});
        drawCartouche(p, QStringLiteral("ALSACE"), QPointF(20, 404));
        drawCompass(p, QPointF(40, 40));
    }
    // Comes after all lines so that the dots and the halos of the names cover rivers, roads and
    // front.
    drawTowns(p, name);
    p.setPen(QPen(ink, 2));
    p.setBrush(Qt::NoBrush);
    // A 2-pixel pen centred one pixel inside the edge fills exactly the outer two pixels on each
    // side.
    p.drawRect(QRectF(1, 1, 458, 458));
    // The painter must be finished before the image's pixels are changed directly. The colour
    // check comes last because anything drawn after it, smoothed edges included, could bring a
    // mark colour back.
    p.end();
    keepMarkColoursFree(image);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // Fonts and text measuring need the application object, so it must exist before the first map
    // is drawn.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makemaps FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    std::uint32_t seed = 11;
    // Each region gets the next seed, starting at 11, so no two sheets share their noise. The seed
    // follows the position in RegionNames; inserting a region changes the paper of those after it.
    // The file name comes from the debrief's own MapFileOf.
    for (std::string_view name : vv::debrief::RegionNames) {
        const QString file = folder + "/" + QString::fromStdString(vv::debrief::MapFileOf(name));
        if (!region(name, seed++).save(file, "BMP")) {
            std::fprintf(stderr, "makemaps: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    // Passes the argument's raw bytes, not the QString, since the sounds are written through a
    // standard file stream.
    if (!makemaps::WriteTypingSounds(argv[1])) {
        std::fprintf(stderr, "makemaps: cannot write the typing sounds\n");
        return 1;
    }
    return 0;
}
