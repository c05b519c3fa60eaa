/*
 * Checks what is reported about a port's path, a user's place in a group file and a folder of USB
 * devices, each against something set up for the case. Port cases use a pseudo-terminal that a
 * child process holds open, or entries in a temporary folder; the group and USB cases write small
 * files and pass their path in. Functions ending in _data fill the rows that Qt Test feeds one at
 * a time to the function of the same name. Where a child holds the port, the facts are gathered
 * before it is killed and compared afterwards.
 */
#include "portfacts.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(ports::PortFacts::Kind)

class TestPortFacts : public QObject
{
    Q_OBJECT
private slots:
    void missingPort();
    void portHeldByAnotherProgram();
    void whatThePathIs_data();
    void whatThePathIs();
    void portHeldByAnotherQuellartConsole();
    void groupListsTheUser_data();
    void groupListsTheUser();
    void adapterBrlttyTakes_data();
    void adapterBrlttyTakes();
};

void TestPortFacts::missingPort()
{
    const ports::PortFacts facts = ports::portFacts(QStringLiteral("/dev/ttyQuellartNoSuchPort"));
    QVERIFY(!facts.exists);
    QVERIFY(facts.heldBy.isEmpty());
}

void TestPortFacts::portHeldByAnotherProgram()
{
    // A pseudo-terminal stands in for the serial port; a sleeping child keeps it open.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    // ptsname() returns a static buffer that a later call may overwrite, so the name is copied at
    // once.
    const QString port = QString::fromLocal8Bit(ptsname(master));
    QProcess holder;
    // The child gets the slave side as its standard input while the test keeps just the master, so
    // sleep is the holder to expect.
    holder.setStandardInputFile(port);
    holder.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    QVERIFY(holder.waitForStarted());

    const ports::PortFacts facts = ports::portFacts(port);
    const bool accessible = access(port.toLocal8Bit().constData(), R_OK | W_OK) == 0;
    const QString group = QFileInfo(port).group();
    // processId() returns 0 once the process has ended, so the id is read before kill().
    const qint64 holderPid = holder.processId();
    holder.kill();
    holder.waitForFinished();
    close(master);

    QVERIFY(facts.exists);
    QCOMPARE(facts.kind, ports::PortFacts::Kind::Device);
    QCOMPARE(facts.accessible, accessible);
    QCOMPARE(facts.group, group);
    QCOMPARE(facts.heldBy, QStringLiteral("sleep (pid %1)").arg(holderPid));
}

void TestPortFacts::whatThePathIs_data()
{
    QTest::addColumn<QString>("name"); // made in a temporary folder; a path of its own if it starts with /
    QTest::addColumn<ports::PortFacts::Kind>("kind");
    using Kind = ports::PortFacts::Kind;
    QTest::newRow("regular file") << "file" << Kind::RegularFile;
    QTest::newRow("folder") << "folder" << Kind::Directory;
    QTest::newRow("named pipe") << "fifo" << Kind::Fifo;
    // The kind expected is that of the link's target, not of the link itself.
    QTest::newRow("link to a folder") << "link" << Kind::Directory;
    QTest::newRow("device that is no terminal") << "/dev/null" << Kind::Device;
}

void TestPortFacts::whatThePathIs()
{
    QFETCH(QString, name);
    QFETCH(ports::PortFacts::Kind, kind);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder")));
    // Nothing has the pipe's other end open, so a plain blocking open for reading would hang the
    // test here.
    QVERIFY(mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("fifo"))).constData(), 0600) == 0);
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("folder")), folder.filePath(QStringLiteral("link"))));

    const ports::PortFacts facts = ports::portFacts(name.startsWith(u'/') ? name : folder.filePath(name));
    QVERIFY(facts.exists);
    QCOMPARE(facts.kind, kind);
}

void TestPortFacts::portHeldByAnotherQuellartConsole()
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    const QString port = QString::fromLocal8Bit(ptsname(master));
    // A console as the tool sees it: a process started as quellart-console whose child holds the port.
    QProcess console;
    // The outer bash receives the port as $0 and replaces itself, keeping its process id, with a
    // bash whose argv[0] is quellart-console; processId() is therefore the id of the console. The
    // trailing "true" keeps that inner bash from turning into sleep itself, so sleep stays its
    // child.
    console.start(QStringLiteral("/bin/bash"),
                  {QStringLiteral("-c"), QStringLiteral("exec -a quellart-console /bin/bash -c 'sleep 30 <\"$0\"; true' \"$0\""),
                   port});
    QVERIFY(console.waitForStarted());
    const qint64 consolePid = console.processId();
    ports::PortFacts facts;
    // waitForStarted() tells only that the outer shell runs; sleep opens the port a little later.
    // The facts are gathered again until sleep shows up as holder, and the last result is the one
    // compared below.
    QTRY_VERIFY((facts = ports::portFacts(port)).heldBy.startsWith(QStringLiteral("sleep")));
    console.kill();
    console.waitForFinished();
    close(master);

    QCOMPARE(facts.heldByConsole, consolePid);
}

void TestPortFacts::groupListsTheUser_data()
{
    QTest::addColumn<QString>("groupFile");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("listed");
    const QString groups = QStringLiteral("root:x:0:\ndialout:x:20:joanna,ann\nplugdev:x:46:bob\n");
    QTest::newRow("listed among others") << groups << "ann" << true;
    QTest::newRow("listed in another group only") << groups << "bob" << false;
    // "jo" begins "joanna", so a plain text search of the line would wrongly match.
    QTest::newRow("a name that is part of a member's") << groups << "jo" << false;
    QTest::newRow("group without members") << "dialout:x:20:\n" << "ann" << false;
    QTest::newRow("group missing") << "plugdev:x:46:ann\n" << "ann" << false;
    QTest::newRow("no user name") << groups << "" << false;
}

void TestPortFacts::groupListsTheUser()
{
    QFETCH(QString, groupFile);
    QFETCH(QString, user);
    QFETCH(bool, listed);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("group")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(groupFile.toUtf8());
    file.close();
    QCOMPARE(ports::listedInGroup(file.fileName(), QStringLiteral("dialout"), user), listed);
}

void TestPortFacts::adapterBrlttyTakes_data()
{
    QTest::addColumn<QStringList>("devices"); // "vendor:product" each, as sysfs has them
    QTest::addColumn<QString>("adapter");
    // The match comes second, so looking at the first device alone is not enough.
    QTest::newRow("CH340") << QStringList{"1d6b:0002", "1a86:7523"} << "CH340";
    QTest::newRow("CP210x") << QStringList{"10c4:ea60"} << "CP210x";
    QTest::newRow("FTDI, which brltty leaves alone") << QStringList{"0403:6001"} << "";
    QTest::newRow("nothing plugged in") << QStringList{} << "";
}

void TestPortFacts::adapterBrlttyTakes()
{
    QFETCH(QStringList, devices);
    QFETCH(QString, adapter);
    QTemporaryDir usb;
    QVERIFY(usb.isValid());
    for (qsizetype i = 0; i < devices.size(); ++i) {
        // Each entry gets a folder of its own: "1a86:7523" at index 1 becomes 1-2, with idVendor
        // 1a86 and idProduct 7523. An entry must contain a colon, or ids.at(1) is out of range.
        const QString device = QStringLiteral("1-%1").arg(i + 1);
        QVERIFY(QDir(usb.path()).mkdir(device));
        const QStringList ids = devices.at(i).split(u':');
        for (const auto &[name, value] : {std::pair{QStringLiteral("idVendor"), ids.at(0)},
                                          std::pair{QStringLiteral("idProduct"), ids.at(1)}}) {
            QFile file(usb.filePath(device + u'/' + name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The value ends in a newline, as in sysfs, so it has to be trimmed before it is
            // compared.
            file.write(value.toLatin1() + '\n');
        }
    }
    QCOMPARE(ports::adapterBrlttyTakes(usb.path()), adapter);
}

QTEST_GUILESS_MAIN(TestPortFacts)
#include "test_portfacts.moc"
