#include "debrief/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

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

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(QPoint(0, 0), image_);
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

void PictureBox::leaveEvent(QEvent* event) {
    emit pointerLeft();
    QWidget::leaveEvent(event);
}

} // namespace vv::debrief
