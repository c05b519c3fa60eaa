#pragma once

#include "linerun.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;

// A failure's record, read-only, in the view itself: nothing else is started to show it.
class RecordView : public QWidget
{
    Q_OBJECT
public:
    RecordView(QString thisStation, QWidget *parent = nullptr);
    void showRecordOf(const LineRun &run);
    QString text() const;
    QString note() const;

private:
    const QString m_thisStation;
    QLabel *m_note;
    QPlainTextEdit *m_text;
};
