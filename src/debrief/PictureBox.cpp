#include "debrief/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vv::debrief {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setCanvasSize(QSize(460, 460), background_);
}

void PictureBox::setCanvasSize(QSize size, QColor background) {
    background_ = background;
    image_ = QImage(size, QImage::Format_RGB32);
    image_.fill(background_);
    setFixedSize(size);
    update();
}

void PictureBox::clear() {
    image_.fill(background_);
    update();
}

void PictureBox::setPicture(const QImage& picture) {
    image_.fill(background_);
    QPainter p(&image_);
    p.drawImage(QPoint(0, 0), picture);
    p.end();
    update();
}

void PictureBox::drawPolyline(const QList<QPointF>& points, QColor colour, double width) {
    QPainter p(&image_);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(points.data(), static_cast<int>(points.size()));
    p.end();
    update();
}

void PictureBox::drawDot(QPointF at, QColor colour, double width) {
    QPainter p(&image_);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(at, width / 2, width / 2);
    p.end();
    update();
}

void PictureBox::drawLine(QPointF from, QPointF to, QColor colour, double width) {
    QPainter p(&image_);
    p.setPen(QPen(colour, width));
    p.drawLine(from, to);
    p.end();
    update();
}

void PictureBox::setMarker(std::optional<QPointF> at) {
    marker_ = at;
    update();
}

void PictureBox::setRing(std::optional<QPointF> at) {
    ring_ = at;
    update();
}

void PictureBox::setCursors(const QList<Cursor>& cursors) {
    cursors_ = cursors;
    update();
}

void PictureBox::setOverlays(const QList<Overlay>& overlays) {
    overlays_ = overlays;
    update();
}

void PictureBox::paintOverlays(QPainter& p) const {
    if (overlays_.isEmpty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const Overlay& o : overlays_) {
        p.setPen(QPen(o.Colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(o.Points.data(), static_cast<int>(o.Points.size()));
    }
    // The legend: a swatch of each colour beside its file and start time, on a pale card that keeps
    // the text readable over any part of the map.
    const QFontMetrics fm(font());
    const int swatch = 18, gap = 6, pad = 5, row = fm.height() + 2;
    int textWidth = 0;
    for (const Overlay& o : overlays_) textWidth = std::max(textWidth, fm.horizontalAdvance(o.Legend));
    const QRect card = legendPlace(QSize(pad + swatch + gap + textWidth + pad,
                                         pad + row * static_cast<int>(overlays_.size()) + pad - 2));
    p.setRenderHint(QPainter::Antialiasing, false); // a crisp card and swatches
    p.setPen(QPen(QColor(60, 50, 40), 1));
    p.setBrush(QColor(255, 252, 240, 225));
    p.drawRect(card);
    p.setFont(font());
    for (int i = 0; i < overlays_.size(); ++i) {
        const int top = card.top() + pad + i * row;
        const int middle = top + row / 2;
        p.setPen(QPen(overlays_[i].Colour, 3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPoint(card.left() + pad, middle), QPoint(card.left() + pad + swatch, middle));
        p.setPen(QColor(20, 20, 20));
        p.drawText(QRect(card.left() + pad + swatch + gap, top, textWidth + 1, row),
                   Qt::AlignLeft | Qt::AlignVCenter, overlays_[i].Legend);
    }
    p.restore();
}

QRect PictureBox::legendPlace(QSize size) const {
    // The corner where the map has the least drawn on it (the title, towns, the path): the legend
    // hides the least there. The first of equal corners wins, so it stays put while nothing changes.
    const int margin = 4;
    const QRect area = image_.rect().adjusted(margin, margin, -margin, -margin);
    const QRect corners[] = {
        QRect(area.topLeft(), size),
        QRect(QPoint(area.right() - size.width() + 1, area.top()), size),
        QRect(QPoint(area.left(), area.bottom() - size.height() + 1), size),
        QRect(QPoint(area.right() - size.width() + 1, area.bottom() - size.height() + 1), size),
    };
    const auto ink = [this](const QRect& r) {
        int n = 0;
        const QRect inside = r.intersected(image_.rect());
        for (int y = inside.top(); y <= inside.bottom(); y += 2)
            for (int x = inside.left(); x <= inside.right(); x += 2)
                if (qGray(image_.pixel(x, y)) < 150) ++n;
        return n;
    };
    const QRect* best = &corners[0];
    int least = ink(corners[0]);
    for (const QRect& c : corners) {
        const int n = ink(c);
        if (n < least) {
            least = n;
            best = &c;
        }
    }
    return *best;
}

QImage PictureBox::imageWithOverlays() const {
    if (overlays_.isEmpty()) return image_;
    QImage shown = image_;
    QPainter p(&shown);
    paintOverlays(p);
    p.end();
    return shown;
}

QStringList PictureBox::marks() const {
    // Whole pixels, as the script's `mouse` names them.
    const auto at = [](QPointF point) {
        return QStringLiteral("%1, %2")
            .arg(static_cast<int>(std::floor(point.x())))
            .arg(static_cast<int>(std::floor(point.y())));
    };
    QStringList out;
    for (const Overlay& o : overlays_)
        out << QStringLiteral("overlay %1, %2 points: %3")
                   .arg(o.Colour.name(), QString::number(o.Points.size()), o.Legend);
    for (const Cursor& c : cursors_)
        out << QStringLiteral("cursor %1 at x %2").arg(c.Name).arg(static_cast<int>(std::floor(c.X)));
    if (ring_) out << "ring at " + at(*ring_);
    if (marker_) out << "position at " + at(*marker_);
    return out;
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(QPoint(0, 0), image_);
    paintOverlays(p);
    for (const Cursor& c : cursors_) {
        const double x = c.X + 0.5; // the middle of the cursor's column
        p.setPen(QPen(QColor(0, 70, 160), 1, Qt::DashLine));
        p.drawLine(QPointF(x, 0), QPointF(x, height()));
        p.setPen(QColor(0, 40, 110));
        const QRect label(static_cast<int>(c.X) + 3, 1, 14, fontMetrics().height());
        p.drawText(label, Qt::AlignLeft | Qt::AlignTop, c.Name);
    }
    if (ring_) {
        // Round the place a report line tells of: larger than the position marker, in two tones.
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        // Black on white: no overlay's colour, and it reads on the map and on any path.
        p.setPen(QPen(QColor(255, 255, 255), 4));
        p.drawEllipse(*ring_, 11, 11);
        p.setPen(QPen(QColor(15, 15, 15), 2));
        p.drawEllipse(*ring_, 11, 11);
    }
    if (marker_) {
        // A ring with a dark edge reads on the yellow path and on the map alike.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(20, 20, 60), 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(*marker_, 6, 6);
        p.setPen(QPen(QColor(90, 220, 255), 1.5));
        p.drawEllipse(*marker_, 6, 6);
    }
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    // Taken here: the window's own handler is for the pointer over the rest of the window. The
    // readouts work on whole pixels of the picture, whatever the screen's scaling.
    const QPointF at = event->position();
    emit pointerMoved(QPointF(std::floor(at.x()), std::floor(at.y())));
    event->accept();
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit pressed(QPointF(std::floor(at.x()), std::floor(at.y())), event->button());
    event->accept();
}

void PictureBox::leaveEvent(QEvent* event) {
    emit pointerLeft();
    QWidget::leaveEvent(event);
}

} // namespace vv::debrief
