#include "campaigns/WidestEntrySize.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace vv::campaigns {

QSize WidestEntrySize::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QAbstractItemModel* model = index.model();
    if (!model) return QStyledItemDelegate::sizeHint(option, index);
    const QFontMetricsF metrics(option.font);

    // The sum of its characters' advances bounds the width of an entry: shaping Latin text only
    // kerns it a little, and narrower more often than wider. The advances of the code page's
    // characters are looked up once, in 1/64 pixels so that the sums are of integers.
    std::array<int, 256> advances;
    advances.fill(-1);
    auto advanceOf = [&](QChar c) {
        return static_cast<int>(std::lround(metrics.horizontalAdvance(c) * 64));
    };
    struct Entry {
        int bound;
        int row;
    };
    const int rows = model->rowCount(index.parent());
    std::vector<QString> texts(static_cast<std::size_t>(rows));
    std::vector<Entry> entries;
    entries.reserve(texts.size());
    for (int row = 0; row < rows; ++row) {
        QString& text = texts[static_cast<std::size_t>(row)];
        text = model->index(row, index.column(), index.parent()).data(Qt::DisplayRole).toString();
        int bound = 0;
        for (const QChar c : std::as_const(text)) { // no copy of the text the model shares
            if (c.unicode() >= advances.size()) {
                bound += advanceOf(c);
                continue;
            }
            int& advance = advances[c.unicode()];
            if (advance < 0) advance = advanceOf(c);
            bound += advance;
        }
        entries.push_back({bound, row});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.bound > b.bound; });

    // Measured widest bound first, until no bound left can beat the widest measured entry, even
    // with as much kerning outwards as a character's width.
    const qreal slack = metrics.averageCharWidth();
    QModelIndex widest = index;
    qreal widestWidth = -1;
    for (const Entry& e : entries) {
        if (e.bound / 64.0 + slack < widestWidth) break;
        const qreal width = metrics.horizontalAdvance(texts[static_cast<std::size_t>(e.row)]);
        if (width > widestWidth) {
            widestWidth = width;
            widest = model->index(e.row, index.column(), index.parent());
        }
    }
    return QStyledItemDelegate::sizeHint(option, widest);
}

} // namespace vv::campaigns
