#include "campaigns/UniformRowsList.h"

#include "campaigns/WidestEntrySize.h"

namespace vv::campaigns {

UniformRowsList::UniformRowsList(QWidget* parent) : QListWidget(parent) {
    // The view asks the delegate for one size per layout rather than measuring every entry.
    setUniformItemSizes(true);
    setItemDelegate(new WidestEntrySize(this));
}

QSize UniformRowsList::rowSize() const {
    const int rows = model()->rowCount();
    if (rows == 0) return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    return itemDelegate()->sizeHint(option, model()->index(rows - 1, 0)); // the row the view asks for
}

void UniformRowsList::doItemsLayout() {
    QListWidget::doItemsLayout();
    laidOutRowSize_ = uniformItemSizes() ? rowSize() : QSize();
}

void UniformRowsList::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                  const QList<int>& roles) {
    if (laidOutRowSize_.isValid() && uniformItemSizes() && topLeft.isValid() && bottomRight.isValid() &&
        rowSize() == laidOutRowSize_) {
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles); // paints the changed rows again
        return;
    }
    QListWidget::dataChanged(topLeft, bottomRight, roles);
}

} // namespace vv::campaigns
