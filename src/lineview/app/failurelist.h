#pragma once

#include "linerun.h"

#include <QTableWidget>

// The failures one cause counts, the latest first; a failure activated asks for its record.
class FailureList : public QTableWidget
{
    Q_OBJECT
public:
    explicit FailureList(QWidget *parent = nullptr);
    void showFailures(const QString &cause, const QList<LineRun> &failures);
    const QList<LineRun> &failures() const { return m_failures; }

signals:
    void recordWanted(const LineRun &run);

private:
    void rowActivated(int row);

    QList<LineRun> m_failures;
};
