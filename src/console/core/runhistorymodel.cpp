/*
 * Presents the history as a flat, read-only table whose cells come straight from RunHistory. Rows
 * are only ever appended, and a board change alters no cell, so it needs no signal to the view.
 */
#include "runhistorymodel.h"

namespace console {

void RunHistoryModel::add(const RunHistory::Run &run)
{
    // The size before adding is the new run's row. The view must be told of it before the history
    // grows, or its row count and the model's would disagree.
    const int row = m_history.size();
    beginInsertRows({}, row, row);
    m_history.add(run);
    endInsertRows();
}

int RunHistoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_history.size();
}

int RunHistoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : RunHistory::ColumnCount;
}

QVariant RunHistoryModel::data(const QModelIndex &index, int role) const
{
    // Cells have no children, and a row outside the history must not reach cell(), which indexes
    // the runs unchecked.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto column = RunHistory::Column(index.column());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_history.cell(index.row(), column);
    // Numbers line up on their last digit, as in a column of figures.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (column == RunHistory::Number ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

QVariant RunHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (RunHistory::Column(section)) {
    case RunHistory::Number:
        return tr("Run");
    case RunHistory::Outcome:
        return tr("Result");
    case RunHistory::EndedAt:
        return tr("Ended at");
    case RunHistory::Duration:
        return tr("Took");
    case RunHistory::ColumnCount:
        break;
    }
    return {};
}

} // namespace console
