/*
 * Runs a console command a set number of times in one QProcess, each normal end starting the next
 * run, so that runs never overlap; a crash or failed start breaks the chain and leaves its reason
 * in m_problem.
 */
#include "consoleruns.h"

ConsoleRuns::ConsoleRuns(const QString &console, const QProcessEnvironment &environment, const QStringList &command,
                         int count, QObject *parent)
    : QObject(parent)
    , m_process(new QProcess(this))
    , m_console(console)
    , m_command(command)
    , m_count(count)
{
    m_process->setProcessEnvironment(environment);
    // Only standard output is discarded; standard error is kept for the message in runEnded.
    m_process->setStandardOutputFile(QProcess::nullDevice());
    connect(m_process, &QProcess::finished, this, &ConsoleRuns::runEnded);
    connect(m_process, &QProcess::errorOccurred, this, &ConsoleRuns::runFailedToStart);
}

void ConsoleRuns::start()
{
    startNext();
}

void ConsoleRuns::startNext()
{
    if (isDone())
        return;
    m_process->start(m_console, m_command);
}

void ConsoleRuns::runEnded(int exitCode, QProcess::ExitStatus status)
{
    Q_UNUSED(exitCode); // a board that failed ends the console with its own status
    if (status != QProcess::NormalExit) {
        // m_ended counts finished runs only, so after two of five this reads "run 3 of 5".
        m_problem = QStringLiteral("run %1 of %2 did not end by itself: %3")
                        .arg(m_ended + 1)
                        .arg(m_count)
                        .arg(QString::fromLocal8Bit(m_process->readAllStandardError()));
        return;
    }
    ++m_ended;
    startNext();
}

void ConsoleRuns::runFailedToStart(QProcess::ProcessError error)
{
    // A crash is also reported here, but finished follows it and runEnded words that problem.
    // After a failed start no finished comes.
    if (error == QProcess::FailedToStart)
        m_problem = QStringLiteral("%1 did not start: %2").arg(m_console, m_process->errorString());
}
