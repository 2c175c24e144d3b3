#include "campaigns/RosterListModel.h"

#include "model/AppState.h"
#include "model/PilotRecords.h"
#include "shell/Text.h"

namespace vv::campaigns {

RosterListModel::RosterListModel(const RosterValues& roster, QObject* parent)
    : QAbstractListModel(parent), roster_(roster) {}

void RosterListModel::beginRosterChange() {
    beginResetModel();
}

void RosterListModel::endRosterChange() {
    endResetModel();
}

int RosterListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(roster_.Pilots.size());
}

QVariant RosterListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    if (!index.isValid() || index.parent().isValid() || index.row() < 0 ||
        static_cast<std::size_t>(index.row()) >= roster_.Pilots.size())
        return {};
    return shell::FromCp1252(RosterLine(roster_, roster_.Pilots[static_cast<std::size_t>(index.row())]));
}

Qt::ItemFlags RosterListModel::flags(const QModelIndex& index) const {
    // As a list widget's items: chosen by a click or the keyboard, never edited.
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace vv::campaigns
