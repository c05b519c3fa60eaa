#include "consoleplacement.h"
#include "openconsoles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

const QRect screen(0, 0, 1920, 1080);
const QRect mainWindow(0, 0, 400, 300);
const QSize consoleSize(760, 520);

// A process id that no process can have: ids stay below the kernel's limit.
qint64 endedProcessId()
{
    QFile limit(QStringLiteral("/proc/sys/kernel/pid_max"));
    return limit.open(QIODevice::ReadOnly) ? limit.readAll().trimmed().toLongLong() : 4194304;
}

QRect placeAs(const QString &folder, qint64 processId)
{
    console::OpenConsoles consoles(folder, processId);
    return consoles.claim([](const QList<QRect> &others) {
        return console::placeConsole(screen, mainWindow, others, consoleSize);
    });
}

} // namespace

class TestOpenConsoles : public QObject
{
    Q_OBJECT
private slots:
    void consolesOfSeveralProcessesTakeFreeSpots();
    void framesOfEndedConsolesAreForgotten_data();
    void framesOfEndedConsolesAreForgotten();
};

// Three consoles, each its own process (here: three live process ids), one after the other.
void TestOpenConsoles::consolesOfSeveralProcessesTakeFreeSpots()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QList<qint64> processes{QCoreApplication::applicationPid(), qint64(getppid()), 1};
    QList<QRect> placed;
    for (const qint64 process : processes)
        placed << placeAs(folder.path(), process);
    for (int i = 0; i < placed.size(); ++i) {
        QVERIFY(screen.contains(placed.at(i)));
        QVERIFY2(!placed.at(i).intersects(mainWindow), qPrintable(QString::number(i)));
        for (int j = i + 1; j < placed.size(); ++j)
            QVERIFY2(!placed.at(i).intersects(placed.at(j)), qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
    }
    // A console placed again (its frame is its own) takes the same spot.
    QCOMPARE(placeAs(folder.path(), processes.first()), placed.first());
}

void TestOpenConsoles::framesOfEndedConsolesAreForgotten_data()
{
    QTest::addColumn<bool>("leftProperly");
    QTest::newRow("closed: leaves") << true;
    QTest::newRow("killed: its process is gone") << false;
}

void TestOpenConsoles::framesOfEndedConsolesAreForgotten()
{
    QFETCH(bool, leftProperly);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const qint64 gone = leftProperly ? qint64(getppid()) : endedProcessId();
    const QRect first = placeAs(folder.path(), gone);
    if (leftProperly)
        console::OpenConsoles(folder.path(), gone).leave();
    QVERIFY(QFile::exists(folder.filePath(QString::number(gone))) != leftProperly);

    // The next console takes the spot that was freed, and the stale entry is cleaned away.
    QCOMPARE(placeAs(folder.path(), QCoreApplication::applicationPid()), first);
    QVERIFY(!QFile::exists(folder.filePath(QString::number(gone))));
}

QTEST_GUILESS_MAIN(TestOpenConsoles)
#include "test_openconsoles.moc"
