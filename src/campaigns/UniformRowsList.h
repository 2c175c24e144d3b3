#pragma once
// A list box of one-line entries whose rows are all of one size, its widest entry's (see
// WidestEntrySize), each entry's text shaped once.

#include <QListWidget>

namespace vv::campaigns {

// Qt lays every row of a list out again, and paints every visible one, when one entry's text
// changes. Rows of one size stay where they are as long as that size does: then only the changed
// rows are painted again.
class UniformRowsList : public QListWidget {
public:
    explicit UniformRowsList(QWidget* parent = nullptr);

    void doItemsLayout() override;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

private:
    QSize rowSize() const;
    QSize laidOutRowSize_; // the row size of the last layout; invalid before one
};

} // namespace vv::campaigns
