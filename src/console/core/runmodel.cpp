#include "runmodel.h"

#include "firmwarefingerprint.h"
#include "toolparams.h"
#include "writeplan.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTime>

namespace console {

namespace {

// stm32flash prints the image's size and the chip's flash within its first kilobyte: the output is
// looked at this far, so that a flood of it costs no look at every read.
constexpr qsizetype factsWithin = 64 * 1024;

} // namespace


RunModel::RunModel(const QString &program, const QStringList &arguments, QObject *parent)
    : QObject(parent)
    , m_program(program)
    , m_arguments(arguments)
    , m_runArguments(arguments)
    , m_history(new RunHistoryModel(this))
{
}

QString RunModel::port() const
{
    return flashjob::portArguments(m_arguments).join(u' ');
}

QString RunModel::firmwarePath() const
{
    return flashjob::firmwareArgument(m_arguments);
}

bool RunModel::start(const QStringList &otherArguments)
{
    if (m_state != State::Idle && m_state != State::Ended)
        return false;
    m_runArguments = otherArguments.isEmpty() ? m_arguments : otherArguments;
    m_liveFacts = runlog::ToolFactsReader();
    m_bytesLookedAt = 0;
    m_oversizeStopAsked = false;
    m_readProtected = false;
    m_runSha256.reset();
    setState(State::Starting);
    return true;
}

bool RunModel::takeOutput(const QByteArray &bytes)
{
    if (m_state == State::Starting)
        setState(State::Writing);
    if ((m_state != State::Writing && m_state != State::Stopping) || m_bytesLookedAt >= factsWithin)
        return false;
    m_bytesLookedAt += bytes.size();
    m_liveFacts.add(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    // A user's stop is on its way already; a run lifting read protection writes no image.
    if (m_oversizeStopAsked || m_state != State::Writing || removingProtection())
        return false;
    const runlog::ToolFacts facts = m_liveFacts.facts();
    m_oversizeStopAsked = facts.imageSize && facts.flashSize && *facts.imageSize > *facts.flashSize;
    return m_oversizeStopAsked;
}

bool RunModel::askStop()
{
    if (m_state != State::Starting && m_state != State::Writing && m_state != State::Stopping)
        return false;
    setState(State::Stopping);
    return true;
}

void RunModel::firmwareRead(const QString &sha256)
{
    m_runSha256 = sha256;
}

void RunModel::judged(const relay::protocol::RunEnd &end, bool readProtected)
{
    m_readProtected = readProtected;
    m_runSha256 = end.firmwareSha256.empty() ? std::nullopt : std::optional(QString::fromStdString(end.firmwareSha256));
    // Which bytes the write wrote, as the relay read them before the tool started.
    if (!removingProtection() && !firmwarePath().isEmpty())
        m_writtenSha256 = m_runSha256;
}

void RunModel::ended(bool failed, std::optional<qint64> ranMs)
{
    if (ranMs)
        m_history->add({!failed, QTime::currentTime(), *ranMs, removingProtection()});
    if (m_state != State::RelayGone)
        setState(State::Ended);
}

void RunModel::relayGone()
{
    setState(State::RelayGone);
}

std::optional<qint64> RunModel::imageSize() const
{
    const std::optional<long long> size = m_liveFacts.facts().imageSize;
    return size ? std::optional<qint64>(*size) : std::nullopt;
}

RunModel::FirmwareCheck RunModel::checkFirmwareAgain() const
{
    // The file may have changed since the last run: emptied, or replaced by a FIFO, which stm32flash
    // would take for an empty image and erase the chip with, or wait on for ever. It is looked at
    // without being opened, so a FIFO holds nothing up.
    const QString path = firmwarePath();
    FirmwareCheck check;
    check.refusal = flashjob::firmwareRefusal(path, flashjob::firmwareKind(path));
    if (!check.refusal.isEmpty())
        return check;
    // A rebuild in the middle of a batch: the boards so far hold the file as it was.
    const std::optional<QString> currentSha256 = firmwareSha256(path);
    if (m_writtenSha256 && currentSha256 && *currentSha256 != *m_writtenSha256)
        check.changedSha256 = currentSha256;
    return check;
}

QString RunModel::pluggedBoardHold(bool questionOpen) const
{
    // Worded as the console's window words what it says.
    if (questionOpen)
        return QCoreApplication::translate("ConsoleWindow",
                                           "A board is plugged in, and not written while this console asks a question.");
    const FirmwareCheck check = checkFirmwareAgain();
    if (!check.refusal.isEmpty())
        return QCoreApplication::translate("ConsoleWindow", "Not written: %1").arg(check.refusal);
    // Which file the rest of the batch gets is the user's to say: Write again asks.
    if (check.changedSha256)
        return QCoreApplication::translate("ConsoleWindow",
                                           "Not written: %1 has changed since the last run. Write again writes the "
                                           "new file.")
            .arg(QFileInfo(firmwarePath()).fileName());
    return {};
}

void RunModel::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

} // namespace console
