#pragma once

#include <QObject>

class OutputPane;
class QWidget;
class VerdictPanel;

namespace console {
class RunModel;
}

// Copy log and Save log: the run shown as text that tells on its own which firmware went into which
// board and how that ended.
class LogExport : public QObject
{
    Q_OBJECT
public:
    LogExport(const console::RunModel *run, const OutputPane *output, const VerdictPanel *verdict, QWidget *window);

    // The command, the firmware and its fingerprint, the output as shown, the verdict.
    QString text() const;
    void copy() const;
    // Asks where, in a dialog of the window's.
    void save();

private:
    void saveTo(const QString &path);

    const console::RunModel *const m_run;
    const OutputPane *const m_output;
    const VerdictPanel *const m_verdict;
    QWidget *const m_window;
};
