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
    const QString port = QString::fromLocal8Bit(ptsname(master));
    QProcess holder;
    holder.setStandardInputFile(port);
    holder.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    QVERIFY(holder.waitForStarted());

    const ports::PortFacts facts = ports::portFacts(port);
    const bool accessible = access(port.toLocal8Bit().constData(), R_OK | W_OK) == 0;
    const QString group = QFileInfo(port).group();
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
    QVERIFY(mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("fifo"))).constData(), 0600) == 0);
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("folder")), folder.filePath(QStringLiteral("link"))));

    const ports::PortFacts facts = ports::portFacts(name.startsWith(u'/') ? name : folder.filePath(name));
    QVERIFY(facts.exists);
    QCOMPARE(facts.kind, kind);
}

QTEST_GUILESS_MAIN(TestPortFacts)
#include "test_portfacts.moc"
