#pragma once
// The pictures behind the program's screens.

#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QTransform>

#include <cmath>

namespace vv::shell {

// Draws a picture scaled to cover the whole area, centred, without distorting it. Nothing for no
// picture.
inline void PaintCovering(QPainter& painter, const QRect& area, const QPixmap& picture) {
    if (picture.isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF size = QSizeF(picture.size()).scaled(QSizeF(area.size()), Qt::KeepAspectRatioByExpanding);
    const QRectF target(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
                        size.width(), size.height());
    painter.drawPixmap(target, picture, QRectF(picture.rect()));
}

// Draws a translucent rounded panel over what is painted. It goes in bands of a few dozen rows:
// Qt shares any larger translucent fill out to painting threads, and starting those threads would
// hold up a window's first paint by about a millisecond. The bands give the same pixels as long as
// their edges fall between rows of device pixels; at a scale where they would not, it is one fill.
inline void PaintPanel(QPainter& painter, const QRectF& area, qreal radius, const QColor& colour) {
    const QTransform toDevice = painter.deviceTransform();
    int band = 32; // at most 40 rows of device pixels
    while (band > 1 && band * toDevice.m22() > 40) band /= 2;
    const qreal deviceRows = band * toDevice.m22();
    const bool banded = toDevice.type() <= QTransform::TxScale && toDevice.m22() > 0 &&
                        deviceRows == std::round(deviceRows) && toDevice.dy() == std::round(toDevice.dy());
    const QRect whole = area.toAlignedRect();
    const int first = banded ? whole.top() - ((whole.top() % band) + band) % band : whole.top();
    for (int top = first; top <= whole.bottom(); top += band) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        if (banded) painter.setClipRect(QRect(whole.left() - 2, top, whole.width() + 4, band), Qt::IntersectClip);
        painter.drawRoundedRect(area, radius, radius);
        painter.restore();
        if (!banded) break;
    }
}

} // namespace vv::shell
