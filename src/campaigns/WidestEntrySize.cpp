#include "campaigns/WidestEntrySize.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <vector>

namespace vv::campaigns {

QSize WidestEntrySize::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QAbstractItemModel* model = index.model();
    if (!model) return QStyledItemDelegate::sizeHint(option, index);
    const QFontMetricsF metrics(option.font);

    // The sum of its characters' advances bounds the width of an entry: shaping Latin text only
    // kerns it a little, and narrower more often than wider. The characters of the code page are
    // looked up once.
    std::array<qreal, 256> advances;
    advances.fill(-1);
    auto bound = [&](const QString& text) {
        qreal width = 0;
        for (const QChar c : text) {
            if (c.unicode() >= advances.size()) {
                width += metrics.horizontalAdvance(c);
                continue;
            }
            qreal& advance = advances[c.unicode()];
            if (advance < 0) advance = metrics.horizontalAdvance(c);
            width += advance;
        }
        return width;
    };
    struct Entry {
        qreal bound;
        QModelIndex index;
        QString text;
    };
    std::vector<Entry> entries;
    const int rows = model->rowCount(index.parent());
    entries.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        const QModelIndex at = model->index(row, index.column(), index.parent());
        QString text = at.data(Qt::DisplayRole).toString();
        entries.push_back({bound(text), at, std::move(text)});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.bound > b.bound; });

    // Measured widest bound first, until no bound left can beat the widest measured entry, even
    // with as much kerning outwards as a character's width.
    const qreal slack = metrics.averageCharWidth();
    QModelIndex widest = index;
    qreal widestWidth = -1;
    for (const Entry& e : entries) {
        if (e.bound + slack < widestWidth) break;
        const qreal width = metrics.horizontalAdvance(e.text);
        if (width > widestWidth) {
            widestWidth = width;
            widest = e.index;
        }
    }
    return QStyledItemDelegate::sizeHint(option, widest);
}

} // namespace vv::campaigns
