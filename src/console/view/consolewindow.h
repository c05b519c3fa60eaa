#pragma once

#include "outputsample.h"
#include "runfacts.h"
#include "runhistory.h"
#include "stopquestion.h"

#include <QStringList>
#include <QWidget>

#include <optional>

class AgainQuestions;
class AutomaticRow;
class CommandLine;
class ConsoleButtons;
class HistoryPane;
class LastLineInView;
class LogExport;
class OutputPane;
class ProgressView;
class DeliveryLine;
class RecordLine;
class ScanField;
class QLabel;
class QPushButton;
class VerdictArea;
class VerdictPanel;

namespace console {
class AutomaticWrite;
class RelayConnection;
class RunModel;
}

namespace ports {
class PortEvents;
}

// Shows the runs of the tool as the relay that owns it tells them: the command, the output as a
// terminal shows it, the progress with rate and time left, and the verdict the relay judged with the
// facts the tool printed. The window can close at any time; the tool is stopped only when the user
// asks for it. It stays open after the tool ends, until the user closes it, and can run the same
// command again for the next board, keeping one history line per run. What a run is and may do next
// is the run model's; the window shows it and asks the user.
class ConsoleWindow : public QWidget
{
    Q_OBJECT
public:
    // relaySocket: the window's end of the relay's socket, which the window takes over.
    ConsoleWindow(const QString &program, const QStringList &arguments, int relaySocket, QWidget *parent = nullptr);

    bool toolHasEnded() const;
    const console::RunHistory &history() const;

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
    // Listens in the runtime folder for requests to bring this console forward, as long as the
    // window lives; a console that cannot says why in its record.
    void listenForRaise(const QString &runtimeFolder);
    // Out of the task bar where it was minimised, on top, and active where the window system allows.
    void bringForward();

signals:
    // The tool has ended or could not be started, and all of its output is shown.
    void toolEnded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();
    void connectParts();
    void takeOutput(const QByteArray &bytes);
    void toolFinished(const relay::protocol::RunEnd &end);
    void relayLost();
    // The relay has gone between runs: this console can start none any more.
    void relayGone();
    // ranMs: how long the run took, when it is known; such a run goes into the history.
    void showVerdict(bool failed, const QString &detail, std::optional<qint64> ranMs, bool verified = false,
                     const QString &command = {});
    // Yes to the stop question, asked by Stop, Escape or Close.
    void stopConfirmed(StopQuestion::After after);
    // In automatic mode: the next board is plugged in, and it is the same run again with no reminder.
    void writePluggedBoard();
    // A run of the same program with other arguments than the window's write; empty for the write.
    void startRun(const QStringList &otherArguments = {});
    // Where the window is too small for both, the output folds so that the verdict shows whole.
    void fitVerdict();
    void showOutputFolded(bool folded);
    void showProgress(double percent);
    void updateTitle();
    void updateButtons();

    console::RunModel *m_run;
    console::OutputSample m_sample;
    console::RelayConnection *m_relay;
    console::AutomaticWrite *m_automatic;
    CommandLine *m_commandLine;
    OutputPane *m_output;
    ProgressView *m_progress;
    VerdictPanel *m_verdict;
    VerdictArea *m_verdictArea;
    QPushButton *m_outputToggle;
    HistoryPane *m_history;
    RecordLine *m_recordPath;
    DeliveryLine *m_delivery;
    AutomaticRow *m_automaticRow;
    QLabel *m_relayGoneNote;
    ConsoleButtons *m_buttons;
    StopQuestion *m_stopQuestion;
    LastLineInView *m_lastLine;
    AgainQuestions *m_questions;
    ScanField *m_scan; // null unless the station's numbers come from a barcode
    LogExport *m_log;
    bool m_outputFoldChosen = false; // by the user, for the run shown: the window no longer decides
};
