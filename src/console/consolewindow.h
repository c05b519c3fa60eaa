#pragma once

#include "diagnosis.h"
#include "outputsample.h"
#include "terminalbuffer.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QMessageBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class VerdictPanel;

namespace console {
class RelayConnection;
}

// Shows one run of the tool as the relay that owns it tells it: the command, the output as a
// terminal shows it, the progress and the verdict. The window can close at any time; the tool is
// stopped only when the user asks for it. It stays open after the tool ends, until the user closes
// it.
class ConsoleWindow : public QWidget
{
    Q_OBJECT
public:
    // relaySocket: the window's end of the relay's socket, which the window takes over.
    ConsoleWindow(const QString &program, const QStringList &arguments, int relaySocket, QWidget *parent = nullptr);

    bool toolHasEnded() const { return m_ended; }

signals:
    // The tool has ended or could not be started, and all of its output is shown.
    void toolEnded();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void takeOutput(const QByteArray &bytes);
    void noteLeftOut(qint64 bytes);
    void showOutput();
    // Returns how many of the oldest lines made way for the new ones.
    int writeLines(const QStringList &completedLines, const QString &currentLine);
    void showRecordPath(const QString &path);
    void toolFinished(const console::ToolEnd &end);
    void toolNotStarted(const QString &reason);
    void relayLost();
    void showVerdict(bool failed, const QString &detail);
    void askToStop();

    const QString m_program;
    const QStringList m_arguments;
    console::TerminalBuffer m_buffer;
    console::OutputSample m_sample;
    console::RelayConnection *m_relay;
    QTimer *m_showTimer;
    QLineEdit *m_commandLine;
    QPlainTextEdit *m_output;
    QProgressBar *m_progress;
    VerdictPanel *m_verdict;
    QLabel *m_recordPath;
    QPushButton *m_closeButton;
    QMessageBox *m_stopQuestion = nullptr;
    bool m_ended = false;
    bool m_stopping = false;
};
