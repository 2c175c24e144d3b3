#pragma once
// A picture box that keeps what is drawn on it: the drawings go into its image, so they accumulate
// and a saved image holds exactly what is shown. A marker can lie over the picture without being
// part of it.

#include <QImage>
#include <QWidget>

#include <optional>

namespace vv::debrief {

class PictureBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QImage image READ image)
public:
    explicit PictureBox(QWidget* parent = nullptr);

    const QImage& image() const { return image_; }
    // The picture at its own size on a canvas of the box's size (the box keeps its size).
    void setPicture(const QImage& picture);
    void setCanvasSize(QSize size, QColor background);
    void clear();

    // Drawing on the picture itself.
    void drawPolyline(const QList<QPointF>& points, QColor colour, double width);
    void drawDot(QPointF at, QColor colour, double width);
    void drawLine(QPointF from, QPointF to, QColor colour, double width);

    // A marker over the picture (nullopt hides it).
    void setMarker(std::optional<QPointF> at);
    std::optional<QPointF> marker() const { return marker_; }

    QSize sizeHint() const override { return image_.size(); }
    QSize minimumSizeHint() const override { return image_.size(); }

signals:
    void pointerMoved(QPointF pixel);
    void pointerLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage image_;
    QColor background_ = QColor(192, 192, 192);
    std::optional<QPointF> marker_;
};

} // namespace vv::debrief
