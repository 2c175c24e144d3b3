/*
 * Turns the roster's pilots into lines of text for a list view and tells the view only what has to
 * be drawn again. showRoster makes new lines, compares them with lines_ and replaces those;
 * rowCount and data answer from lines_ alone. A roster read again therefore stays unseen until
 * showRoster is called.
 */
#include "campaigns/RosterListModel.h"

#include "model/AppState.h"
#include "model/PilotRecords.h"
#include "shell/Text.h"

namespace vv::campaigns {

RosterListModel::RosterListModel(const RosterValues& roster, QObject* parent)
    : QAbstractListModel(parent), roster_(roster) {}

bool RosterListModel::showRoster() {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(roster_.Pilots.size()));
    for (const RosterPilot& p : roster_.Pilots) lines.append(shell::FromCp1252(RosterLine(roster_, p)));
    if (lines == lines_) return false;
    if (lines.size() != lines_.size()) {
        beginResetModel();
        lines_ = std::move(lines);
        endResetModel();
        return true;
    }
    // Both loops stop in range because the lists are equally long and differ somewhere. With
    // changes in rows 1 and 3 of five, rows 1 to 3 are told, row 2 with them.
    qsizetype first = 0, last = lines.size() - 1;
    while (lines[first] == lines_[first]) ++first;
    while (lines[last] == lines_[last]) --last;
    lines_ = std::move(lines);
    emit dataChanged(index(static_cast<int>(first)), index(static_cast<int>(last)),
                     {Qt::DisplayRole, Qt::EditRole});
    return true;
}

int RosterListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant RosterListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    if (!index.isValid() || index.parent().isValid() || index.row() < 0 || index.row() >= lines_.size())
        return {};
    return lines_[index.row()];
}

Qt::ItemFlags RosterListModel::flags(const QModelIndex& index) const {
    // As a list widget's items: chosen by a click or the keyboard, never edited.
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace vv::campaigns
