#pragma once
// The row size of a list box of one-line entries that lays its rows out from one size (uniform item
// sizes): the size of its widest entry, found without measuring every entry.

#include <QStyledItemDelegate>

namespace vv::campaigns {

// Measuring the text of every entry of the campaign list was most of the time a refill took; with
// uniform item sizes the view asks for one size, and this gives it that of the widest entry, so
// that entries wider than the list box still get a scroll bar that reaches their ends.
class WidestEntrySize : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace vv::campaigns
