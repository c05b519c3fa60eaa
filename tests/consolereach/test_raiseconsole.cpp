/*
 * Runs RaiseListener and raiseConsole() against each other in one process, over a Unix socket in a
 * temporary runtime folder. A listener binds a socket named after its port, raiseConsole()
 * connects to that name and sends the request, and the listener answers with the raiseAsked
 * signal. As both ends share a thread, signals are awaited with the event loop running. The other
 * tests put something hostile or left over at the socket's name or in its folders, then check that
 * the listener refuses or replaces it. init() gives every test and data row a new, empty folder.
 */
#include "consolestart.h"
#include "raiseconsole.h"
#include "raiselistener.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using consolereach::RaiseListener;

namespace {

// The last part of this path, ttyUSB3, is the socket name that socketPath() takes by default.
const QString port = u"/dev/ttyUSB3"_s;

// A socket bound at the path, listening or not.
int boundSocket(const QString &path, bool listening)
{
    // Zeroed first, so that the copied path ends in a zero byte.
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Without listen() the name exists but refuses connections, as a socket does whose owner has
    // gone.
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
        && (!listening || ::listen(fd, 4) == 0))
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Connects to the socket at the path and sends the bytes, then closes, as any other program might.
bool sendRaw(const QString &path, const QByteArray &bytes)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The request counts as sent only if send() took it whole; for no bytes at all that is 0 == 0,
    // so a bare connection succeeds too. MSG_NOSIGNAL turns a peer that has hung up into an error
    // here instead of a SIGPIPE that would end the test program.
    const bool sent = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
        && ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    if (fd >= 0)
        ::close(fd);
    return sent;
}

bool isSocket(const QString &path)
{
    struct stat status = {};
    // lstat() looks at the name itself, so a link to a socket does not count as a socket.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

} // namespace

// How a console window is reached from elsewhere on this PC: its socket in the runtime line folder,
// the one request it takes, and what it leaves alone.
class TestRaiseConsole : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void raiseReachesTheConsoleOfThePort();
    void anythingElseIsIgnored_data();
    void anythingElseIsIgnored();
    void noConsoleNoRaise();
    void newestConsoleOfAPortWins();
    void staleSocketOfOursReplaced();
    void notOurSocketLeftAlone_data();
    void notOurSocketLeftAlone();
    void folderNotOurOwnRefused_data();
    void folderNotOurOwnRefused();
    void startMinimisedIsKept();

private:
    // Spells out the layout under the runtime folder by itself, so a change of folder or socket
    // name in the library makes these tests fail.
    QString socketPath(const QString &level = u"ttyUSB3"_s) const
    {
        return m_runtime->path() + u"/quellart-line/consoles/"_s + level;
    }

    std::unique_ptr<QTemporaryDir> m_runtime;
};

void TestRaiseConsole::init()
{
    // The assignment also deletes the previous test's folder with everything left in it.
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_runtime->isValid());
}

void TestRaiseConsole::raiseReachesTheConsoleOfThePort()
{
    RaiseListener listener(m_runtime->path(), port);
    QVERIFY2(listener.isListening(), qPrintable(listener.problem()));
    RaiseListener other(m_runtime->path(), u"/dev/serial/by-id/usb-FTDI_x-if00"_s);
    QVERIFY2(other.isListening(), qPrintable(other.problem()));
    QSignalSpy raised(&listener, &RaiseListener::raiseAsked);
    QSignalSpy otherRaised(&other, &RaiseListener::raiseAsked);

    QVERIFY(consolereach::raiseConsole(m_runtime->path(), port));
    QTRY_COMPARE(raised.size(), 1);
    QVERIFY(consolereach::raiseConsole(m_runtime->path(), u"/dev/serial/by-id/usb-FTDI_x-if00"_s));
    QTRY_COMPARE(otherRaised.size(), 1);
    // Still one: the request for the other port did not reach this listener, although both sockets
    // lie in the same folder.
    QCOMPARE(raised.size(), 1);
    // For this user alone, whatever the user's umask.
    QCOMPARE(QFileInfo(socketPath()).permissions() & (QFile::WriteGroup | QFile::WriteOther | QFile::ReadOther),
             QFile::Permissions());
}

void TestRaiseConsole::anythingElseIsIgnored_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("no end of line") << QByteArray("raise");
    QTest::newRow("capitals") << QByteArray("RAISE\n");
    QTest::newRow("more on the line") << QByteArray("raise now\n");
    QTest::newRow("before it") << QByteArray("xraise\n");
    QTest::newRow("a carriage return") << QByteArray("raise\r\n");
    // 4096 letters, a line end and then a proper request, 4103 bytes in all: what follows an
    // overlong line must not count either.
    QTest::newRow("a long line") << QByteArray(4096, 'r') + "\nraise\n";
    // The length is given because the constructor would otherwise stop at the zero byte and send
    // only "rai".
    QTest::newRow("a zero byte") << QByteArray("rai\0se\n", 7);
}

void TestRaiseConsole::anythingElseIsIgnored()
{
    QFETCH(QByteArray, sent);
    RaiseListener listener(m_runtime->path(), port);
    QVERIFY(listener.isListening());
    QSignalSpy raised(&listener, &RaiseListener::raiseAsked);
    // Only the 4103-byte row may fail to go out whole. The short ones must be sent, or the silence
    // that follows would prove nothing.
    QVERIFY(sendRaw(socketPath(), sent) || sent.size() > 64);
    // A signal that must not come cannot be waited for, so the event loop gets a fixed 200 ms in
    // which a wrong one would show.
    QTest::qWait(200);
    QCOMPARE(raised.size(), 0);
    // The console still listens, and still takes the one request.
    QVERIFY(consolereach::raiseConsole(m_runtime->path(), port));
    QTRY_COMPARE(raised.size(), 1);
}

void TestRaiseConsole::noConsoleNoRaise()
{
    // Nobody listens in the new folder; the next two calls pass a runtime folder that is empty or
    // not absolute, and must fail as well.
    QVERIFY(!consolereach::raiseConsole(m_runtime->path(), port));
    QVERIFY(!consolereach::raiseConsole(QString(), port));
    QVERIFY(!consolereach::raiseConsole(u"relative"_s, port));
    // A console that has closed takes its name with it.
    {
        RaiseListener listener(m_runtime->path(), port);
        QVERIFY(listener.isListening());
    }
    QVERIFY(!QFileInfo::exists(socketPath()));
    QVERIFY(!consolereach::raiseConsole(m_runtime->path(), port));
}

// A second console on a port takes the name; the first one keeps running, and when it closes it
// leaves the name to the second.
void TestRaiseConsole::newestConsoleOfAPortWins()
{
    auto older = std::make_unique<RaiseListener>(m_runtime->path(), port);
    auto newer = std::make_unique<RaiseListener>(m_runtime->path(), port);
    QVERIFY(older->isListening());
    QVERIFY(newer->isListening());
    QSignalSpy olderRaised(older.get(), &RaiseListener::raiseAsked);
    QSignalSpy newerRaised(newer.get(), &RaiseListener::raiseAsked);
    QVERIFY(consolereach::raiseConsole(m_runtime->path(), port));
    QTRY_COMPARE(newerRaised.size(), 1);
    // The name now belongs to the newer console, so the older one's destructor must not remove it.
    older.reset();
    QVERIFY(isSocket(socketPath()));
    QVERIFY(consolereach::raiseConsole(m_runtime->path(), port));
    QTRY_COMPARE(newerRaised.size(), 2);
    // Zero over both requests: the older listener lost the port when the newer one was made, not
    // only when it closed.
    QCOMPARE(olderRaised.size(), 0);
    newer.reset();
    QVERIFY(!QFileInfo::exists(socketPath()));
}

// Left by a console that was killed.
void TestRaiseConsole::staleSocketOfOursReplaced()
{
    // section() drops the last part of the path, which leaves the consoles folder. It is made here
    // because no listener has run yet to make it.
    QVERIFY(QDir().mkpath(socketPath().section(u'/', 0, -2)));
    // Closing a bound socket does not remove its name, so the close below leaves just what a
    // killed console leaves: a socket file that nobody answers.
    const int stale = boundSocket(socketPath(), false);
    QVERIFY(stale >= 0);
    ::close(stale);
    QVERIFY(!consolereach::raiseConsole(m_runtime->path(), port));
    RaiseListener listener(m_runtime->path(), port);
    QVERIFY2(listener.isListening(), qPrintable(listener.problem()));
    QSignalSpy raised(&listener, &RaiseListener::raiseAsked);
    QVERIFY(consolereach::raiseConsole(m_runtime->path(), port));
    QTRY_COMPARE(raised.size(), 1);
}

// Whatever else is at the name is neither followed nor removed: no console listens, and a request
// goes nowhere, not even to the socket a link names.
void TestRaiseConsole::notOurSocketLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to a listening socket") << u"link"_s;
    QTest::newRow("a regular file") << u"file"_s;
    QTest::newRow("a folder") << u"folder"_s;
}

void TestRaiseConsole::notOurSocketLeftAlone()
{
    QFETCH(QString, kind);
    QVERIFY(QDir().mkpath(socketPath().section(u'/', 0, -2)));
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(u"socket"_s);
    // This socket does listen, so a request that followed the link would connect and be noticed at
    // the end.
    const int listening = boundSocket(target, true);
    QVERIFY(listening >= 0);
    if (kind == u"link")
        QVERIFY(QFile::link(target, socketPath()));
    else if (kind == u"file")
        QVERIFY(writeFile(socketPath(), "raise\n"));
    else
        QVERIFY(QDir().mkdir(socketPath()));

    QVERIFY(!consolereach::raiseConsole(m_runtime->path(), port));
    {
        // The listener is gone again before the name is examined, so its destructor is also shown
        // to remove nothing.
        RaiseListener listener(m_runtime->path(), port);
        QVERIFY(!listener.isListening());
        QVERIFY(!listener.problem().isEmpty());
    }
    const QFileInfo left(socketPath());
    QCOMPARE(left.isSymLink(), kind == u"link");
    QCOMPARE(left.isDir(), kind == u"folder");
    if (kind == u"file")
        QCOMPARE(readTextFile(socketPath()), u"raise\n"_s);
    // Nothing connected to the socket the link names.
    pollfd connection{listening, POLLIN, 0};
    // A waiting connection makes a listening socket readable. With a timeout of 0, poll() returns
    // 0 at once if there is none.
    QCOMPARE(::poll(&connection, 1, 0), 0);
    ::close(listening);
}

void TestRaiseConsole::folderNotOurOwnRefused_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("link");
    QTest::newRow("consoles others may write") << u"consoles"_s << false;
    QTest::newRow("consoles a link") << u"consoles"_s << true;
    // An empty name stands for the parent folder itself: a sound consoles folder is not enough if
    // others may write to the one above it.
    QTest::newRow("quellart-line others may write") << u""_s << false;
}

void TestRaiseConsole::folderNotOurOwnRefused()
{
    QFETCH(QString, which);
    QFETCH(bool, link);
    const QString line = m_runtime->path() + u"/quellart-line"_s;
    QVERIFY(QDir().mkpath(line));
    const QString folder = which.isEmpty() ? line : line + u'/' + which;
    QTemporaryDir elsewhere;
    if (link) {
        // The link leads to a folder of the user's own, so it is refused for being a link and not
        // for where it leads.
        QVERIFY(QFile::link(elsewhere.path(), folder));
    } else {
        QVERIFY(QDir().mkpath(folder));
        // chmod() is not cut down by the umask as the mode of a new folder is, so others can write
        // here on every machine.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
    }
    RaiseListener listener(m_runtime->path(), port);
    QVERIFY(!listener.isListening());
    QVERIFY(!listener.problem().isEmpty());
    // Tells most in the link row, where a listener that followed the link would have left its
    // socket in this folder.
    QVERIFY(QDir(elsewhere.path()).isEmpty());
    QVERIFY(!consolereach::raiseConsole(m_runtime->path(), port));
}

void TestRaiseConsole::startMinimisedIsKept()
{
    // Test mode moves the standard locations away from the user's own settings. It must be on
    // before the path below is worked out and before the setting is first read.
    QStandardPaths::setTestModeEnabled(true);
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + u"/quellart/quellart.conf"_s;
    // A file left by a run that stopped halfway would hide the default, which is false when
    // nothing is stored.
    QFile::remove(file);
    QCOMPARE(consolereach::startConsolesMinimised(), false);
    consolereach::setStartConsolesMinimised(true);
    QCOMPARE(consolereach::startConsolesMinimised(), true);
    // Where every Quellart program reads it, whatever name the program gives itself.
    QVERIFY2(readTextFile(file).contains(u"[consoles]\nstart-minimised=true"_s), qPrintable(readTextFile(file)));
    consolereach::setStartConsolesMinimised(false);
    QCOMPARE(consolereach::startConsolesMinimised(), false);
    QFile::remove(file);
}

// Needs no display: a QCoreApplication is enough for the event loop the listeners depend on.
QTEST_GUILESS_MAIN(TestRaiseConsole)
#include "test_raiseconsole.moc"
