#pragma once
// The delegate of a list box of one-line entries that lays its rows out from one size (uniform item
// sizes): the size of its widest entry, found without measuring every entry, and each entry's text
// shaped once rather than on every paint.

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

#include <memory>

class QStyle;
class QTextLayout;

namespace vv::campaigns {

// Measuring the text of every entry of the campaign list was most of the time a refill took; with
// uniform item sizes the view asks for one size, and this gives it that of the widest entry, so
// that entries wider than the list box still get a scroll bar that reaches their ends.
//
// The style lays out, shapes and measures the text of every visible row on every paint, three
// times over; a refilled list repaints all of them. Here an entry's text is shaped the first time
// it is measured or painted and kept with its measures, so that a list that shows the same
// entries again (most of them, after a refill) only draws their glyphs. Rows that the style would
// draw otherwise than as one plain line (elided, with an icon, a check box or a style sheet) are
// left to the style.
class WidestEntrySize : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    ~WidestEntrySize() override;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    struct Shaped {
        qreal advance = -1;                  // QFontMetricsF::horizontalAdvance; < 0 until measured
        QSize hint;                          // the style's size of a row of this text; invalid until asked
        std::shared_ptr<QTextLayout> layout; // laid out on one line, glyphs kept; null until painted
    };
    // The cache starts again for another font or style, and when it has grown past what a few
    // lists need.
    void useFont(const QFont& font, const QStyle* style) const;
    Shaped& shaped(const QString& text) const;
    const QTextLayout& layoutOf(Shaped& entry, const QString& text, const QFont& font) const;

    mutable QHash<QString, Shaped> shaped_;
    mutable QFont font_;
    mutable const QStyle* style_ = nullptr; // whose row sizes the hints are
};

} // namespace vv::campaigns
