// makeicon FOLDER: writes the program's icon, "vovevir.svg" and "vovevir-N.png" for the usual
// sizes, into FOLDER. Both come from the one list of shapes below, so the scalable icon and the
// pictures never drift apart.

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Shapes on a 256 x 256 canvas.
struct Shape {
    // The kind decides how the numbers in v are read, and nothing checks their count: a RoundRect
    // needs five, a Circle three, a Polygon an even number.
    enum Kind { RoundRect, Circle, Polygon } kind;
    QColor fill;
    std::vector<double> v; // RoundRect: x y w h radius; Circle: cx cy r; Polygon: x0 y0 x1 y1 ...
};

// A cockade on a slate tile, with a biplane seen from above flying up across it.
std::vector<Shape> iconShapes() {
    // The order of the list is the painting order in both outputs, so a later shape covers the
    // earlier ones. The three discs rely on it: radii 100, 68 and 36 leave a blue and a cream
    // ring, each 32 wide, around the crimson centre.
    const QColor slate(43, 58, 78), blue(34, 64, 140), cream(242, 238, 226), crimson(178, 34, 44);
    const QColor wood(92, 66, 38), linen(214, 196, 150);
    return {
        {Shape::RoundRect, slate, {8, 8, 240, 240, 44}},
        {Shape::Circle, blue, {128, 128, 100}},
        {Shape::Circle, cream, {128, 128, 68}},
        {Shape::Circle, crimson, {128, 128, 36}},
        // From below to above: lower wing, fuselage, tailplane, upper wing, the propeller.
        {Shape::RoundRect, wood, {40, 112, 176, 22, 8}},
        {Shape::Polygon, wood, {118, 62, 138, 62, 142, 100, 136, 206, 120, 206, 114, 100}},
        {Shape::RoundRect, linen, {94, 190, 68, 18, 6}},
        {Shape::RoundRect, linen, {24, 86, 208, 26, 9}},
        {Shape::RoundRect, wood, {100, 50, 56, 8, 4}},
    };
}

// Gives the "#rrggbb" form, so slate (43, 58, 78) becomes "#2b3a4e". Alpha is dropped; fills must
// be opaque for the SVG to match the pictures.
std::string rgb(const QColor& c) { return c.name(QColor::HexRgb).toStdString(); }

std::string svgOf(const std::vector<Shape>& shapes) {
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                      "viewBox=\"0 0 256 256\">\n";
    // QString::number ignores the locale, so the decimal sign is a point as SVG demands. It keeps
    // six significant digits, ample for a 256-unit canvas.
    auto num = [](double d) { return QString::number(d).toStdString(); };
    for (const Shape& s : shapes) {
        const std::string fill = " fill=\"" + rgb(s.fill) + "\"";
        switch (s.kind) {
        case Shape::RoundRect:
            // With ry left out, SVG takes it from rx, which matches the equal radii pictureOf
            // passes to the painter.
            svg += "  <rect x=\"" + num(s.v[0]) + "\" y=\"" + num(s.v[1]) + "\" width=\"" + num(s.v[2]) +
                   "\" height=\"" + num(s.v[3]) + "\" rx=\"" + num(s.v[4]) + "\"" + fill + "/>\n";
            break;
        case Shape::Circle:
            svg += "  <circle cx=\"" + num(s.v[0]) + "\" cy=\"" + num(s.v[1]) + "\" r=\"" + num(s.v[2]) + "\"" +
                   fill + "/>\n";
            break;
        case Shape::Polygon: {
            std::string points;
            // Testing i + 1 keeps an empty list from wrapping around below zero and drops an odd
            // number at the end.
            for (std::size_t i = 0; i + 1 < s.v.size(); i += 2)
                points += (i ? " " : "") + num(s.v[i]) + "," + num(s.v[i + 1]);
            svg += "  <polygon points=\"" + points + "\"" + fill + "/>\n";
            break;
        }
        }
    }
    return svg + "</svg>\n";
}

QImage pictureOf(const std::vector<Shape>& shapes, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the area outside the tile must be cleared before
    // painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Shapes stay in canvas units while the painter scales them: at size 16 the factor is 0.0625
    // and the tile spans 0.5 to 15.5. Dividing by 256.0 matters, as integer division would give 0
    // for every size below 256.
    p.scale(size / 256.0, size / 256.0);
    p.setPen(Qt::NoPen);
    for (const Shape& s : shapes) {
        p.setBrush(s.fill);
        switch (s.kind) {
        case Shape::RoundRect:
            p.drawRoundedRect(QRectF(s.v[0], s.v[1], s.v[2], s.v[3]), s.v[4], s.v[4]);
            break;
        case Shape::Circle:
            p.drawEllipse(QPointF(s.v[0], s.v[1]), s.v[2], s.v[2]);
            break;
        case Shape::Polygon: {
            QPolygonF polygon;
            for (std::size_t i = 0; i + 1 < s.v.size(); i += 2) polygon << QPointF(s.v[i], s.v[i + 1]);
            p.drawPolygon(polygon);
            break;
        }
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // The platform plugin is chosen when QGuiApplication is constructed, so this must come first.
    // It lets the tool run without a display, and a value already set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeicon FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "makeicon: cannot create %s\n", argv[1]);
        return 1;
    }
    const std::vector<Shape> shapes = iconShapes();
    std::ofstream svg(folder.filePath("vovevir.svg").toStdString(), std::ios::binary);
    svg << svgOf(shapes);
    // Flushing forces buffered text out, so this one test catches a failed open as well as a
    // failed write.
    if (!svg.flush()) {
        std::fprintf(stderr, "makeicon: cannot write vovevir.svg\n");
        return 1;
    }
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString name = QStringLiteral("vovevir-%1.png").arg(size);
        if (!pictureOf(shapes, size).save(folder.filePath(name), "PNG")) {
            std::fprintf(stderr, "makeicon: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
