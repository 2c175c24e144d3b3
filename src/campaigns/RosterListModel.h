#pragma once
// The Modify Campaign screen's roster list: a row per pilot of app.roster, whose line is made from
// the save bytes only when the view asks for it (a roster has dozens of pilots, a view shows a few).

#include <QAbstractListModel>

namespace vv {
struct RosterValues;
}

namespace vv::campaigns {

class RosterListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit RosterListModel(const RosterValues& roster, QObject* parent = nullptr);

    // Around every change of the roster's pilots: the view forgets its rows, then asks again.
    void beginRosterChange();
    void endRosterChange();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const RosterValues& roster_;
};

} // namespace vv::campaigns
