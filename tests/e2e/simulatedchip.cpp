/*
 * Runs a chip simulator as a child process and lets the real stm32flash talk to it. start() writes
 * a wrapper script for the tool into a temporary folder, starts the simulator and waits until it
 * names its port; only then are runTool() and flashContents() of use. Commands go to the
 * simulator's standard input and its answers come back as lines, each checked by readLine(). Flash
 * contents and modem changes come through files in the same folder. Failures go through fail(),
 * which keeps the message for errorString().
 */
#include "simulatedchip.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Long enough for a slow CI machine; every wait on the simulator is bounded by it.
constexpr int answerTimeoutMs = 10000;

// Within single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
QByteArray shellQuoted(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return (QLatin1Char('\'') + quoted + QLatin1Char('\'')).toUtf8();
}

QString behaviourName(SimulatedChip::Behaviour behaviour)
{
    switch (behaviour) {
    case SimulatedChip::Behaviour::Normal:
        return QStringLiteral("normal");
    case SimulatedChip::Behaviour::Silent:
        return QStringLiteral("silent");
    case SimulatedChip::Behaviour::RefuseErase:
        return QStringLiteral("refuse-erase");
    case SimulatedChip::Behaviour::ReadProtected:
        return QStringLiteral("read-protected");
    }
    Q_UNREACHABLE();
}

} // namespace

SimulatedChip::SimulatedChip()
    : SimulatedChip(Options{})
{
}

SimulatedChip::SimulatedChip(const Options &options)
    : m_options(options)
{
    // The simulator's complaints belong in the test's output.
    m_simulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

SimulatedChip::~SimulatedChip()
{
    stop();
}

bool SimulatedChip::start()
{
    if (!m_directory.isValid())
        return fail(QStringLiteral("no temporary folder: ") + m_directory.errorString());
    // The message is already set by writeToolWrapper().
    if (!writeToolWrapper())
        return false;

    // Unique per chip, so that tests may run side by side; it must begin with /dev/tty for stm32flash.
    static int chipsStarted = 0;
    m_portPath = QStringLiteral("/dev/ttyQuellartSim%1_%2")
                     .arg(QCoreApplication::applicationPid())
                     .arg(++chipsStarted);
    QStringList arguments{QStringLiteral(QUELLART_CHIP_SIMULATOR),
                          QStringLiteral("--port-link"), m_portPath,
                          QStringLiteral("--modem-pipe"), filePath(QStringLiteral("modem.pipe")),
                          QStringLiteral("--modem-log"), filePath(QStringLiteral("modem.log")),
                          QStringLiteral("--flash-dump"), filePath(QStringLiteral("flash.bin")),
                          QStringLiteral("--behaviour"), behaviourName(m_options.behaviour)};
    if (m_options.extendedErase)
        arguments << QStringLiteral("--extended-erase");
    // With 0 or less the option is left out and the simulator uses its own default; the same goes
    // for the baud rate.
    if (m_options.flashSize > 0)
        arguments << QStringLiteral("--flash-size") << QString::number(m_options.flashSize);
    if (m_options.baud > 0)
        arguments << QStringLiteral("--baud") << QString::number(m_options.baud);
    m_simulator.start(QStringLiteral(QUELLART_PYTHON), arguments);
    // Also catches a simulator that could not be started, as waiting for its output then fails.
    return readLine(QStringLiteral("port ") + m_portPath);
}

QString SimulatedChip::errorString() const
{
    return m_error;
}

QString SimulatedChip::portPath() const
{
    return m_portPath;
}

QString SimulatedChip::toolDirectory() const
{
    return filePath(QStringLiteral("tool"));
}

QString SimulatedChip::toolPath() const
{
    return toolDirectory() + QStringLiteral("/stm32flash");
}

QString SimulatedChip::searchPath() const
{
    return toolDirectory() + QLatin1Char(':') + qEnvironmentVariable("PATH");
}

SimulatedChip::ToolRun SimulatedChip::runTool(const QStringList &arguments, int timeoutMs) const
{
    QProcess tool;
    tool.start(toolPath(), arguments);
    ToolRun run;
    // False for a tool that did not start, ran out of time or crashed; the exit code means
    // something only when this is true.
    run.finished = tool.waitForFinished(timeoutMs) && tool.exitStatus() == QProcess::NormalExit;
    // Only a tool that ran out of time is still running here. It is killed and waited for, so that
    // it lets go of the port, and what it had printed is still collected.
    if (tool.state() != QProcess::NotRunning) {
        tool.kill();
        tool.waitForFinished(answerTimeoutMs);
    }
    run.exitCode = tool.exitCode();
    run.standardOutput = tool.readAllStandardOutput();
    run.standardError = tool.readAllStandardError();
    return run;
}

QByteArray SimulatedChip::flashContents()
{
    m_simulator.write("dump\n");
    // The file is read only after the simulator's answer, so that an older or half-written dump is
    // not taken for the new one. An empty result stands for failure.
    if (!m_simulator.waitForBytesWritten(answerTimeoutMs) || !readLine(QStringLiteral("dumped")))
        return {};
    QFile dump(filePath(QStringLiteral("flash.bin")));
    if (!dump.open(QIODevice::ReadOnly)) {
        fail(dump.fileName() + QStringLiteral(": ") + dump.errorString());
        return {};
    }
    return dump.readAll();
}

QStringList SimulatedChip::modemLog() const
{
    QFile log(filePath(QStringLiteral("modem.log")));
    // A log that cannot be opened looks the same as one without changes.
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString SimulatedChip::filePath(const QString &name) const
{
    return m_directory.filePath(name);
}

bool SimulatedChip::writeToolWrapper()
{
    if (!QDir().mkpath(toolDirectory()))
        return fail(QStringLiteral("cannot create ") + toolDirectory());
    // exec puts the tool in the shell's place, so runTool() kills the tool itself and gets its own
    // exit status. "$@" hands on each argument unsplit, even with spaces in it.
    const QByteArray script =
        "#!/bin/sh\n"
        "# The real stm32flash, with the library that lets it take the simulated chip's pty for a serial port.\n"
        "export LD_PRELOAD=" + shellQuoted(QStringLiteral(QUELLART_PTY_SHIM)) + "\n"
        "export QUELLART_SIM_MODEM_PIPE=" + shellQuoted(filePath(QStringLiteral("modem.pipe"))) + "\n"
        "exec " + shellQuoted(QStringLiteral(QUELLART_STM32FLASH)) + " \"$@\"\n";
    QFile wrapper(toolPath());
    if (!wrapper.open(QIODevice::WriteOnly) || wrapper.write(script) != script.size()
        || !wrapper.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return fail(wrapper.fileName() + QStringLiteral(": ") + wrapper.errorString());
    return true;
}

bool SimulatedChip::readLine(const QString &expected)
{
    // One deadline covers all the waits, since a line may arrive in pieces: if the first piece
    // takes 3000 ms, the rest has 7000 ms left.
    const QDeadlineTimer deadline(answerTimeoutMs);
    while (!m_simulator.canReadLine()) {
        if (!m_simulator.waitForReadyRead(int(deadline.remainingTime())))
            return fail(QStringLiteral("the simulator did not say \"%1\": %2").arg(expected, m_simulator.errorString()));
    }
    const QString line = QString::fromUtf8(m_simulator.readLine()).trimmed();
    // fail() returns false, so a wrong line both records the message and becomes the result.
    return line == expected || fail(QStringLiteral("the simulator said \"%1\" instead of \"%2\"").arg(line, expected));
}

bool SimulatedChip::fail(const QString &message)
{
    m_error = message;
    return false;
}

// Asks the simulator to end before killing it, so that it can tidy up. Does nothing for a chip
// that was never started. The link is tested with isSymLink(), which also holds for a link whose
// target is gone, where exists() would not.
void SimulatedChip::stop()
{
    if (m_simulator.state() != QProcess::NotRunning) {
        m_simulator.terminate();
        if (!m_simulator.waitForFinished(answerTimeoutMs)) {
            m_simulator.kill();
            m_simulator.waitForFinished(answerTimeoutMs);
        }
    }
    // A killed simulator leaves its symlink behind.
    if (!m_portPath.isEmpty() && QFileInfo(m_portPath).isSymLink())
        QFile::remove(m_portPath);
}
