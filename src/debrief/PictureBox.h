#pragma once
// A picture box that keeps what is drawn on it: the drawings go into its image, so they accumulate
// and a saved image holds exactly what is shown. Marks lie over the picture without being part of
// it: the player's position at a moment, a ring round a place, the altitude graph's cursors, and
// the paths of other missions with their legend.

#include <QImage>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class QPainter;

namespace vv::debrief {

class PictureBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QImage image READ image)
    // What lies over the picture, one line a mark, for the script runner's `marks`.
    Q_PROPERTY(QStringList marks READ marks)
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
    // A larger ring round a place chosen elsewhere (nullopt hides it).
    void setRing(std::optional<QPointF> at);
    std::optional<QPointF> ring() const { return ring_; }

    // Vertical cursor lines at columns of the picture, each with its letter.
    struct Cursor {
        QString Name;
        double X = 0;
    };
    void setCursors(const QList<Cursor>& cursors);

    // Paths laid over the picture, each in its colour, named in a legend in the corner of the map where it
    // hides least.
    struct Overlay {
        QList<QPointF> Points;
        QColor Colour;
        QString Legend;
    };
    void setOverlays(const QList<Overlay>& overlays);
    const QList<Overlay>& overlays() const { return overlays_; }
    // The picture with the overlays and their legend, as the user collects missions on one map; the
    // marker, the ring and the cursors belong to a moment and stay out of it.
    QImage imageWithOverlays() const;

    QStringList marks() const;

    QSize sizeHint() const override { return image_.size(); }
    QSize minimumSizeHint() const override { return image_.size(); }

signals:
    void pointerMoved(QPointF pixel);
    void pointerLeft();
    void pressed(QPointF pixel, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void paintOverlays(QPainter& p) const;
    QRect legendPlace(QSize size) const;

    QImage image_;
    QColor background_ = QColor(192, 192, 192);
    std::optional<QPointF> marker_;
    std::optional<QPointF> ring_;
    QList<Cursor> cursors_;
    QList<Overlay> overlays_;
};

} // namespace vv::debrief
