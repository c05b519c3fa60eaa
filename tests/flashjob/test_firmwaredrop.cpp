/*
 * Drops one file URL per row and checks that it becomes a local path or is refused with a message.
 * The test fills a fresh temporary folder, then builds the URL from the row's host, the folder's
 * encoded path and the encoded name. An empty refusal in a row means the path is expected;
 * otherwise the path must be empty and the message must begin with the row's text.
 */
#include "firmwaredrop.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Makes a file under a name given as raw bytes, which need not be UTF-8.
bool makeFileNamed(const QByteArray &path)
{
    // O_EXCL makes an existing name an error, so a true result means the file is new.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, "\x01\x02", 2) == 2;
    // The close stands first in the expression so that the descriptor is released even after a
    // short write.
    return ::close(fd) == 0 && written;
}

} // namespace

class TestFirmwareDrop : public QObject
{
    Q_OBJECT
private slots:
    void localFileByItsBytes_data();
    void localFileByItsBytes();
};

// Each row drops file://<host><folder>/<encodedName>, with the folder holding fw.bin, a file whose
// name is the bytes "fw\xE9.bin" (Latin-1, not UTF-8), "my fw%.bin" and "\xC3\xA9t\xC3\xA9.bin" (UTF-8).
void TestFirmwareDrop::localFileByItsBytes_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("encodedName");
    QTest::addColumn<QString>("chosenName");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("no host") << "" << "fw.bin" << "fw.bin" << "";
    QTest::newRow("localhost") << "localhost" << "fw.bin" << "fw.bin" << "";
    QTest::newRow("LocalHost") << "LocalHost" << "fw.bin" << "fw.bin" << "";
    // The %1 here is filled in later with the folder's path, which is not known while the table is
    // built.
    QTest::newRow("another host") << "otherhost" << "fw.bin" << ""
                                  << "file://otherhost%1/fw.bin is not a file on this computer.";
    QTest::newRow("escaped space and percent") << "" << "my%20fw%25.bin" << "my fw%.bin" << "";
    QTest::newRow("UTF-8 name") << "" << "%C3%A9t%C3%A9.bin" << QStringLiteral("\u00e9t\u00e9.bin") << "";
    // The lone byte E9 cannot be decoded, so the message shows U+FFFD in its place.
    QTest::newRow("name not UTF-8") << "" << "fw%E9.bin" << ""
                                    << QStringLiteral("The name of %1/fw\ufffd.bin is not UTF-8 text");
    QTest::newRow("missing, name not UTF-8") << "" << "gone%E9.bin" << ""
                                             << QStringLiteral("%1/gone\ufffd.bin does not exist.");
}

void TestFirmwareDrop::localFileByItsBytes()
{
    QFETCH(QString, host);
    QFETCH(QString, encodedName);
    QFETCH(QString, chosenName);
    QFETCH(QString, refusal);
    // Declared before the guard below and so destroyed after it: the guard unlinks the oddly named
    // file first, and the folder is then empty enough to be removed.
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray folderBytes = QFile::encodeName(folder.path());
    const QByteArray notUtf8 = folderBytes + "/fw\xE9.bin";
    // QTemporaryDir lists its files by their decoded names, so it cannot remove this one itself.
    const auto removeNotUtf8 = qScopeGuard([&notUtf8] { ::unlink(notUtf8.constData()); });
    for (const QByteArray &name : {QByteArray("fw.bin"), QByteArray("my fw%.bin"), QByteArray("\xC3\xA9t\xC3\xA9.bin")})
        QVERIFY2(makeFileNamed(folderBytes + '/' + name), name.constData());
    QVERIFY(makeFileNamed(notUtf8));

    const QString folderPath = QUrl::fromLocalFile(folder.path()).path(QUrl::FullyEncoded);
    // The three texts go in with one arg() call, because chained calls would take a percent escape
    // in the folder's path, such as %20, for a place marker.
    const QUrl url = QUrl::fromEncoded(QStringLiteral("file://%1%2/%3").arg(host, folderPath, encodedName).toLatin1(),
                                       QUrl::StrictMode);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    const flashjob::FirmwareDrop drop = flashjob::firmwareFromDrop({url});

    if (refusal.isEmpty()) {
        QCOMPARE(drop.refusal, QString());
        QCOMPARE(drop.path, QDir(folder.path()).filePath(chosenName));
        QVERIFY(QFile::exists(drop.path));
        return;
    }
    QCOMPARE(drop.path, QString());
    // Just the start is compared, since a row may give less than the whole message.
    QVERIFY2(drop.refusal.startsWith(refusal.arg(folder.path())), qPrintable(drop.refusal));
}

QTEST_GUILESS_MAIN(TestFirmwareDrop)
#include "test_firmwaredrop.moc"
