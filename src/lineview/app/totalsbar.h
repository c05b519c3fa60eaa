#pragma once

#include "linecounts.h"

#include <QWidget>

class QLabel;

// The answer to "how many boards, how many bad": written, failed, the yield, and apart from the
// boards, how often a read protection was removed.
class TotalsBar : public QWidget
{
    Q_OBJECT
public:
    explicit TotalsBar(QWidget *parent = nullptr);
    void showTotals(const LineTotals &totals);

private:
    QLabel *addFigure(const QString &name);

    QLabel *m_written;
    QLabel *m_failed;
    QLabel *m_yield;
    QLabel *m_protectionRemoved;
};
