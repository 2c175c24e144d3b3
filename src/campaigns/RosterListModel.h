#pragma once
// The Modify Campaign screen's roster list: a row per pilot of app.roster, its line made once each
// time the roster is read.

#include <QAbstractListModel>
#include <QStringList>

namespace vv {
struct RosterValues;
}

namespace vv::campaigns {

class RosterListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit RosterListModel(const RosterValues& roster, QObject* parent = nullptr);

    // After the roster has been read again: the rows become its pilots' lines. A roster that reads
    // as it did keeps its rows (the view has nothing to lay out or paint again), one of as many
    // pilots has the changed rows told, any other replaces them. False when nothing changed.
    bool showRoster();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const RosterValues& roster_;
    QStringList lines_; // the rows shown, whatever the roster holds meanwhile
};

} // namespace vv::campaigns
