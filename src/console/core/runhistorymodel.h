#pragma once

#include "runhistory.h"

#include <QAbstractTableModel>

namespace console {

// The runs of a console as a table for a view: a run added is a row inserted, so that the view
// takes in the one row whatever the number before it.
class RunHistoryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    const RunHistory &history() const { return m_history; }
    void add(const RunHistory::Run &run);
    void boardChanged() { m_history.boardChanged(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The columns' names, for a screen reader; the view need not show them.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    RunHistory m_history;
};

} // namespace console
