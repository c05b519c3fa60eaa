#pragma once

#include "terminalbuffer.h"

#include <QProcess>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QTimer;

// Runs one tool and shows what it prints, its progress and how it ended. The window outlives the
// main window and stays open after the tool ends, until the user closes it.
class ConsoleWindow : public QWidget
{
    Q_OBJECT
public:
    ConsoleWindow(const QString &program, const QStringList &arguments, QWidget *parent = nullptr);

    void start();

signals:
    // The tool has ended or could not be started, and all of its output is shown.
    void toolEnded();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void readOutput();
    void showOutput();
    // Returns how many of the oldest lines made way for the new ones.
    int writeLines(const QStringList &completedLines, const QString &currentLine);
    void toolFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void toolFailed(QProcess::ProcessError error);
    void showVerdict(const QString &verdict);
    QString diagnosableOutput() const;

    const QString m_program;
    const QStringList m_arguments;
    console::TerminalBuffer m_buffer;
    QProcess *m_process;
    QTimer *m_showTimer;
    QLineEdit *m_commandLine;
    QPlainTextEdit *m_output;
    QProgressBar *m_progress;
    QLabel *m_verdict;
};
