/*
 * Creates a StationLink on a window, with environment variables set beforehand that point it at
 * files in temporary folders. One test counts the notices that different station files bring up;
 * the other probes a lock file to see that presence starts with the window and ends with it.
 */
#include "environmentguard.h"
#include "modaldriver.h"
#include "stationlink.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

class TestStationLink : public QObject
{
    Q_OBJECT

private:
    static QString stationFile(const QTemporaryDir &folder, const QByteArray &text, mode_t mode)
    {
        const QString path = folder.filePath(u"station.conf"_s);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(path));
        file.close();
        // The mode is set after writing because the umask trims the mode a new file gets: with a
        // umask of 022, a request for 0664 would end as 0644 and the group-writable row would test
        // nothing.
        chmod(QFile::encodeName(path).constData(), mode);
        return path;
    }

    // Whether some process holds the line folder's presence lock.
    static bool someonePresent(const QString &runtimeFolder)
    {
        // Opened without O_CREAT, so a lock file that does not exist counts as nobody present and
        // the probe does not create one.
        const int lock = ::open(QFile::encodeName(runtimeFolder + u"/quellart-line/present.lock"_s).constData(),
                                O_RDONLY | O_CLOEXEC);
        if (lock < 0)
            return false;
        // LOCK_NB makes flock fail at once when the lock is held elsewhere. The probe has its own
        // open file description, so it conflicts with a lock held by this same process too. If it
        // gets the lock, the close below gives it up again.
        const bool held = flock(lock, LOCK_EX | LOCK_NB) != 0;
        ::close(lock);
        return held;
    }

private slots:
    void saysOnceWhyAStationFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("said");

        QTest::newRow("writable by the group") << QByteArray("station = b\n") << 0664 << "can be written by others";
        QTest::newRow("plain mqtt not allowed") << QByteArray("station = b\nbroker = mqtt://127.0.0.1\n") << 0644
                                                << "plain-mqtt = allowed";
        // Mode 0 means that no file is written; the test then names a path that does not exist.
        QTest::newRow("absent") << QByteArray() << 0 << "";
        QTest::newRow("a station without a broker") << QByteArray("station = b\n") << 0644 << "";
    }
    void saysOnceWhyAStationFileIsRefused()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, mode);
        QFETCH(QString, said);
        QTemporaryDir folder;
        const QString path = mode ? stationFile(folder, text, mode_t(mode)) : folder.filePath(u"none.conf"_s);
        const EnvironmentGuard station("QUELLART_STATION_FILE", QFile::encodeName(path));
        ModalDriver driver;
        QWidget window;
        window.show();
        new StationLink(&window);
        // A notice that must not appear cannot be waited for, so the test waits a fixed time,
        // which also lets a second, unwanted notice show up in the count.
        QTest::qWait(200);
        if (said.isEmpty()) {
            QCOMPARE(driver.texts, QStringList());
            return;
        }
        QCOMPARE(driver.texts.size(), 1);
        QVERIFY2(driver.texts.constFirst().startsWith(u"The station file is not used"_s), qPrintable(driver.texts.constFirst()));
        QVERIFY2(driver.texts.constFirst().contains(path) && driver.texts.constFirst().contains(said),
                 qPrintable(driver.texts.constFirst()));
    }

    // The station is present on the line while the main window is open, and only then.
    void keepsTheStationPresentWhileOpen()
    {
        QTemporaryDir folder;
        QTemporaryDir runtime;
        const QString path = stationFile(folder, "station = b\nbroker = mqtts://127.0.0.1:1\n", 0644);
        const EnvironmentGuard station("QUELLART_STATION_FILE", QFile::encodeName(path));
        const EnvironmentGuard session("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        auto *window = new QWidget;
        window->show();
        new StationLink(window);
        QTRY_VERIFY(someonePresent(runtime.path()));
        delete window;
        // Checked once, without retrying: the lock must be free by the time the delete returns.
        QVERIFY(!someonePresent(runtime.path()));
    }
};

QTEST_MAIN(TestStationLink)
#include "test_stationlink.moc"
