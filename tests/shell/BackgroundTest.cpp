/*
 * Paints a translucent rounded panel with PaintPanel and again as one antialiased rounded
 * rectangle, over two copies of the same patterned image, and requires equal pixels for each
 * pairing of display scale and panel area.
 */
#include "shell/Background.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace vv::shell {
namespace {

QImage backdrop(qreal scale) {
    QImage image(QSize(640, 480) * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    return image;
}

TEST(BackgroundTest, APanelInBandsIsThePanelInOneFill) {
    const QColor glass(16, 24, 38, 185);
    // 4/3: the band edges would cut through device pixels; the panel is then one fill.
    for (const qreal scale : {1.0, 1.25, 1.5, 2.0, 3.0, 4.0 / 3}) {
        for (const QRectF area : {QRectF(366, 52, 234, 376), QRectF(10.5, 3.25, 99.5, 470.5), QRectF(0, 0, 640, 20)}) {
            QImage banded = backdrop(scale);
            // Copied before any painting, so both panels blend over the same pixels. The glass has
            // an alpha of 185 out of 255, so a row that two bands both covered would come out
            // different from the single fill.
            QImage whole = banded.copy();
            {
                QPainter painter(&banded);
                PaintPanel(painter, area, 10, glass);
            }
            {
                QPainter painter(&whole);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(Qt::NoPen);
                painter.setBrush(glass);
                painter.drawRoundedRect(area, 10, 10);
            }
            EXPECT_EQ(banded, whole) << "scale " << scale << " at " << area.x() << "," << area.y();
        }
    }
}

} // namespace
} // namespace vv::shell
