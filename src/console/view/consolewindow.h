#pragma once

#include "diagnosis.h"
#include "outputsample.h"
#include "runhistorymodel.h"
#include "stopquestion.h"
#include "terminalbuffer.h"
#include "timeleft.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>

#include <optional>

class ElidingLabel;
class LastLineInView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPlainTextEdit;
class QProgressBar;
class QTableView;
class QPushButton;
class QScrollArea;
class QTimer;
class VerdictPanel;

namespace console {
class AutomaticWrite;
class RelayConnection;
}

namespace ports {
class PortEvents;
}

// Shows the runs of the tool as the relay that owns it tells them: the command, the output as a
// terminal shows it, the progress with rate and time left, and the verdict with the facts the tool
// printed. The window can close at any time; the tool is stopped only when the user asks for it. It
// stays open after the tool ends, until the user closes it, and can run the same command again for
// the next board, keeping one history line per run.
class ConsoleWindow : public QWidget
{
    Q_OBJECT
public:
    // relaySocket: the window's end of the relay's socket, which the window takes over.
    ConsoleWindow(const QString &program, const QStringList &arguments, int relaySocket, QWidget *parent = nullptr);

    bool toolHasEnded() const { return m_ended; }
    const console::RunHistory &history() const { return m_historyModel->history(); }

    // After a run has ended: the power-cycle reminder, then the same command again.
    void writeAgain();
    // After a write that the chip's read protection refused: a question that says the whole chip is
    // erased, and on Yes the tool lifting the protection, in this console.
    void removeProtection();
    void copyLog();
    void saveLog();
    // A line for the current run's record, about the window rather than the tool.
    void noteInRecord(const QString &line);
    // Where the console learns of ports that come and go; the machine's own (libudev) unless given
    // before the window first shows.
    void followPorts(ports::PortEvents *events);

signals:
    // The tool has ended or could not be started, and all of its output is shown.
    void toolEnded();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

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
    // The relay has gone between runs: this console can start none any more.
    void relayGone();
    // ranMs: how long the run took, when it is known; such a run goes into the history. verified:
    // a success that the tool read back.
    // command: one the detail asks the user to run, shown with a Copy button.
    void showVerdict(bool failed, const QString &detail, std::optional<qint64> ranMs, bool verified = false,
                     const QString &command = {});
    // Yes to the stop question, asked by Stop, Escape or Close.
    void stopConfirmed(StopQuestion::After after);
    // reminder: the power-cycle reminder, whose Ok starts the next run; otherwise a refusal, whose Ok
    // only closes it.
    void showAgainNotice(const QString &text, bool reminder);
    // A window that is gone starts nothing: its reminder goes, unanswered.
    void dropAgainNotice();
    // Before the reminder, when the firmware file is no longer the one the last run wrote.
    void askAboutChangedFirmware(const QString &writtenSha256, const QString &currentSha256);
    // What stands in the way of writing the file again: Write's refusal of the file as it is now,
    // or its new fingerprint when it has changed since the last run.
    struct FirmwareCheck
    {
        QString refusal;
        std::optional<QString> changedSha256;
    };
    FirmwareCheck checkFirmwareAgain() const;
    // In automatic mode: the next board is plugged in, and it is the same run again with no reminder.
    void writePluggedBoard();
    void showAutomaticStatus();
    void startNextRun();
    // A run of the same program with other arguments than the window's write; empty for the write.
    void startRun(const QStringList &otherArguments);
    // Stops the tool once its output shows an image larger than the chip's flash, before it erases
    // the chip where it has not begun to.
    void stopOversizeWrite();
    // The output as shown, after a note of what the view no longer holds.
    QString shownOutput() const;
    // The command, the firmware and its fingerprint, the output as shown, the verdict.
    QString logText() const;
    void saveLogTo(const QString &path);
    // Where the window is too small for both, the output folds so that the verdict shows whole.
    void fitVerdict();
    void showOutputFolded(bool folded);
    void showProgress(double percent);
    void updateTitle();
    void updateButtons();
    void addToHistory(const console::RunHistory::Run &run);
    void showRecordText(const QString &text);
    // The command of a run: whole in the tooltip, and on the line as far as it fits.
    void showCommandLine(const QStringList &arguments);
    void fitCommandLine();

    const QString m_program;
    const QStringList m_arguments;
    const QString m_port;
    QStringList m_runArguments; // the running or last run's: the write's, or those lifting read protection
    QStringList m_shownArguments; // those on the command line
    console::TerminalBuffer m_buffer;
    console::OutputSample m_sample;
    console::TimeLeft m_timeLeft;
    QElapsedTimer m_runClock;
    std::optional<double> m_percent;
    std::optional<qint64> m_imageSize;
    std::optional<QString> m_writtenSha256; // of the firmware's bytes the relay read as the last write started
    qint64 m_bytesNotShown = 0;
    bool m_viewLostStart = false;
    console::RelayConnection *m_relay;
    console::AutomaticWrite *m_automatic;
    QTimer *m_showTimer;
    QLineEdit *m_commandLine;
    QPlainTextEdit *m_output;
    QProgressBar *m_progress;
    QLabel *m_rateLine;
    VerdictPanel *m_verdict;
    QScrollArea *m_verdictArea;
    QPushButton *m_outputToggle;
    console::RunHistoryModel *m_historyModel;
    QTableView *m_historyView;
    QLabel *m_totals;
    ElidingLabel *m_recordPath;
    QCheckBox *m_automaticBox;
    QLabel *m_automaticStatus;
    QLabel *m_relayGoneNote;
    QPushButton *m_copyButton;
    QPushButton *m_saveButton;
    QPushButton *m_againButton;
    QPushButton *m_removeProtectionButton;
    QPushButton *m_stopButton;
    QPushButton *m_closeButton;
    StopQuestion *m_stopQuestion;
    LastLineInView *m_lastLine;
    QMessageBox *m_againNotice = nullptr;
    QMessageBox *m_protectionQuestion = nullptr;
    bool m_ended = false;
    bool m_relayGone = false;
    bool m_stopping = false;
    bool m_readProtected = false; // the last write was refused as a read-protected chip refuses it
    bool m_oversizeStopped = false;
    bool m_outputFoldChosen = false; // by the user, for the run shown: the window no longer decides
};
