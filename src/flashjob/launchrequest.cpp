#include "launchrequest.h"

#include "framegeometry.h"
#include "ownvariables.h"
#include "programspawn.h"
#include "relayprotocol.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <algorithm>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace flashjob {

namespace {

// Reaps one started program when it ends. Its pidfd turns readable at that moment, so the event
// loop wakes once for it and nothing waits; waiting on that one process id leaves every other
// child, such as those of QProcess, to its own owner.
class EndReaper : public QSocketNotifier
{
public:
    EndReaper(pid_t child, int pidfd)
        : QSocketNotifier(pidfd, QSocketNotifier::Read, QCoreApplication::instance())
        , m_child(child)
    {
        connect(this, &QSocketNotifier::activated, this, [this] {
            setEnabled(false);
            waitpid(m_child, nullptr, WNOHANG);
            deleteLater();
        });
    }
    ~EndReaper() override
    {
        setEnabled(false);
        close(int(socket()));
    }

private:
    const pid_t m_child;
};

// The user's environment, byte for byte: this process's, without any of Quellart's own variables,
// which only its programs set, each for the next. Each NAME=value of additions takes the place of
// any NAME it has.
std::vector<QByteArray> environmentWith(const QStringList &additions)
{
    std::vector<QByteArray> entries;
    std::vector<QByteArray> names;
    for (const QString &variable : additions) {
        const QByteArray entry = variable.toLocal8Bit();
        const qsizetype equals = entry.indexOf('=');
        names.push_back((equals < 0 ? entry : entry.left(equals)) + '=');
        entries.push_back(equals < 0 ? names.back() : entry);
    }
    for (char **entry = environ; *entry; ++entry) {
        const QByteArray inherited(*entry);
        if (!relay::protocol::isOwnVariable(*entry)
            && std::none_of(names.begin(), names.end(), [&](const QByteArray &name) { return inherited.startsWith(name); }))
            entries.push_back(inherited);
    }
    return entries;
}

std::vector<char *> pointersTo(std::vector<QByteArray> &strings)
{
    std::vector<char *> pointers;
    for (QByteArray &string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

QString consoleFileName()
{
    return QStringLiteral("quellart-console");
}

QString consolePath(const QString &applicationDirectory, const QString &helperDirectory)
{
    const QDir besideApplication(applicationDirectory);
    const QFileInfo neighbour(besideApplication, consoleFileName());
    if (neighbour.isFile() && neighbour.isExecutable())
        return QDir::cleanPath(neighbour.absoluteFilePath());
    return QDir::cleanPath(QDir(besideApplication.absoluteFilePath(helperDirectory)).filePath(consoleFileName()));
}

QString consolePath(const QString &applicationDirectory)
{
    return consolePath(applicationDirectory, QStringLiteral(QUELLART_HELPERDIR_FROM_BINDIR));
}

LaunchRequest toolLaunch(bool showProgress, const QString &toolPath, const QStringList &toolArguments,
                         const QString &consolePath, const QRect &mainWindowFrame, const QString &runtimeFolder)
{
    QStringList environment;
    if (!showProgress)
        environment << QLatin1String(relay::protocol::noWindowVariable) + u'=' + QLatin1String(relay::protocol::noWindowValue);
    if (showProgress && mainWindowFrame.isValid())
        environment << QLatin1String(relay::protocol::mainWindowFrameVariable) + u'=' + formatGeometry(mainWindowFrame);
    if (showProgress && !runtimeFolder.isEmpty())
        environment << QLatin1String(relay::protocol::runtimeFolderVariable) + u'=' + runtimeFolder;
    return {consolePath, QStringList{toolPath} + toolArguments, environment};
}

// The program is this process's child, in a session of its own, and is reaped when it ends without
// anything waiting for it.
bool startDetached(const LaunchRequest &request, QString *errorString)
{
    std::vector<QByteArray> arguments{QFile::encodeName(request.program)};
    for (const QString &argument : request.arguments)
        arguments.push_back(argument.toLocal8Bit());
    std::vector<QByteArray> environment = environmentWith(request.environment);
    const std::vector<char *> argv = pointersTo(arguments);
    const std::vector<char *> envp = pointersTo(environment);

    processstart::ProgramSpawn spawn;
    spawn.path = argv.front();
    spawn.argv = argv.data();
    spawn.environment = envp.data();
    spawn.streamsOnNullDevice = true;
    spawn.newSession = true;
    const processstart::StartedProgram started = processstart::spawnProgram(spawn);
    if (started.pid < 0) {
        *errorString = qt_error_string(started.error);
        return false;
    }
    const pid_t child = started.pid;
    // Through syscall(): glibc 2.36 declares pidfd_open() without C linkage. Without pidfds (Linux
    // before 5.3, as the console needs them too) the program stays a zombie until the window ends.
    const int pidfd = int(syscall(SYS_pidfd_open, child, 0));
    if (pidfd >= 0)
        new EndReaper(child, pidfd);
    return true;
}

} // namespace flashjob
