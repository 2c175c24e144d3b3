#pragma once
// The pictures behind the program's screens.

#include <QPainter>
#include <QPixmap>
#include <QRect>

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

} // namespace vv::shell
