#pragma once

#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

// quellart-console run again and again, as an operator writes board after board at one port: each
// run started once the one before has ended, until the count has run.
class ConsoleRuns : public QObject
{
    Q_OBJECT

public:
    ConsoleRuns(const QString &console, const QProcessEnvironment &environment, const QStringList &command, int count,
                QObject *parent = nullptr);

    void start();
    int ended() const { return m_ended; }
    bool isDone() const { return m_ended == m_count || !m_problem.isEmpty(); }
    // A run that did not start or did not end by itself; empty while all did.
    QString problem() const { return m_problem; }

private:
    void startNext();
    void runEnded(int exitCode, QProcess::ExitStatus status);
    void runFailedToStart(QProcess::ProcessError error);

    QProcess *m_process;
    QString m_console;
    QStringList m_command;
    int m_count;
    int m_ended = 0;
    QString m_problem;
};
