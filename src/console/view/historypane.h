#pragma once

#include "runhistory.h"

#include <QWidget>

class QLabel;
class QTableView;

namespace console {
class RunHistoryModel;
}

// The runs of the console, one line each, the latest in view, and the totals once there is more
// than one run. Hidden until the first run has ended.
class HistoryPane : public QWidget
{
    Q_OBJECT
public:
    HistoryPane(console::RunHistoryModel *model, const QFont &font, QWidget *parent = nullptr);

private:
    void runAdded();

    console::RunHistoryModel *m_model;
    QTableView *m_view;
    QLabel *m_totals;
};
