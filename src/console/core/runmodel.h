#pragma once

#include "runfacts.h"
#include "runhistorymodel.h"
#include "toolfacts.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace console {

// A console's runs without widgets: where the current run stands, its arguments, the firmware it
// wrote, whether the next board may be written, when a write is to be stopped as too large for the
// chip, and the runs so far. The window shows it and asks it before each step.
class RunModel : public QObject
{
    Q_OBJECT
public:
    enum class State {
        Idle,      // no run asked for yet
        Starting,  // a run asked for, nothing heard of it yet
        Writing,   // the tool runs: its output comes
        Stopping,  // the user asked for the tool to stop
        Ended,     // the run has its verdict, and the next may start
        RelayGone, // the last verdict stays, and no run can start any more
    };

    // What stands in the way of writing the file again: Write's refusal of the file as it is now, or
    // its new fingerprint when it has changed since the last run.
    struct FirmwareCheck
    {
        QString refusal;
        std::optional<QString> changedSha256;
    };

    RunModel(const QString &program, const QStringList &arguments, QObject *parent = nullptr);

    State state() const { return m_state; }
    bool hasEnded() const { return m_state == State::Ended || m_state == State::RelayGone; }
    bool mayStartAgain() const { return m_state == State::Ended; }

    const QString &program() const { return m_program; }
    // The write's arguments, as the console was started with.
    const QStringList &arguments() const { return m_arguments; }
    // The running or last run's: the write's, or those lifting read protection.
    const QStringList &runArguments() const { return m_runArguments; }
    bool removingProtection() const { return m_runArguments != m_arguments; }
    // The port's words, as the command names it.
    QString port() const;
    QString firmwarePath() const;

    // A run of the write (no other arguments) or of other arguments; false where none may start.
    bool start(const QStringList &otherArguments = {});
    // Output of the running tool. True once, as soon as it shows an image larger than the chip's
    // flash: the write is then to be stopped before the tool erases the chip where it has not begun to.
    bool takeOutput(const QByteArray &bytes);
    // The user asked for a stop; false when the run has already ended.
    bool askStop();
    // The firmware's SHA-256 as the relay read it before the tool started, the one the bench log names.
    void firmwareRead(const QString &sha256);
    // The relay's judgement of the run; readProtected: the chip refused the write as a read-protected
    // chip does.
    void judged(const relay::protocol::RunEnd &end, bool readProtected);
    // The run has its verdict. ranMs: how long it took, when that is known; such a run goes into the
    // history.
    void ended(bool failed, std::optional<qint64> ranMs);
    void relayGone();

    // The image's size, once the tool has printed it.
    std::optional<qint64> imageSize() const;
    // Of the firmware's bytes the relay read as the last write started.
    const std::optional<QString> &writtenSha256() const { return m_writtenSha256; }
    // Of those it read as the running or last run started; none before it has said.
    const std::optional<QString> &runSha256() const { return m_runSha256; }
    bool readProtected() const { return m_readProtected; }
    FirmwareCheck checkFirmwareAgain() const;
    // Why a board plugged in is not written by itself now; empty when it is. questionOpen: the
    // user is answering a question of the console, whose answer decides what runs next.
    QString pluggedBoardHold(bool questionOpen) const;

    RunHistoryModel *history() const { return m_history; }

signals:
    void stateChanged();

private:
    void setState(State state);

    const QString m_program;
    const QStringList m_arguments;
    QStringList m_runArguments;
    State m_state = State::Idle;
    runlog::ToolFactsReader m_liveFacts; // of the run's first bytes, where the sizes are
    qsizetype m_bytesLookedAt = 0;
    bool m_oversizeStopAsked = false;
    std::optional<QString> m_writtenSha256;
    std::optional<QString> m_runSha256;
    bool m_readProtected = false;
    RunHistoryModel *m_history;
};

} // namespace console
