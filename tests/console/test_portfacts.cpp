/*
 * Checks the facts reported about a port: whether it exists, its access and group, and which
 * process holds it. The second case compares them with values it reads itself while a live
 * pseudo-terminal is held open.
 */
#include "portfacts.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

class TestPortFacts : public QObject
{
    Q_OBJECT
private slots:
    void missingPort();
    void portHeldByAnotherProgram();
};

void TestPortFacts::missingPort()
{
    const console::PortFacts facts = console::portFacts(QStringLiteral("/dev/ttyQuellartNoSuchPort"));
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
    // The child opens the terminal as its standard input; this process opens only the master side.
    holder.setStandardInputFile(port);
    holder.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    QVERIFY(holder.waitForStarted());

    const console::PortFacts facts = console::portFacts(port);
    const bool accessible = access(port.toLocal8Bit().constData(), R_OK | W_OK) == 0;
    const QString group = QFileInfo(port).group();
    // Read before the kill, since QProcess reports 0 once the child has ended. The clean-up
    // precedes the checks because a failed QCOMPARE returns at once.
    const qint64 holderPid = holder.processId();
    holder.kill();
    holder.waitForFinished();
    close(master);

    QVERIFY(facts.exists);
    QCOMPARE(facts.accessible, accessible);
    QCOMPARE(facts.group, group);
    QCOMPARE(facts.heldBy, QStringLiteral("sleep (pid %1)").arg(holderPid));
}

QTEST_GUILESS_MAIN(TestPortFacts)
#include "test_portfacts.moc"
