/*
 * Checks that a regular file's SHA-256 comes out as lowercase hex, equal to a digest computed in
 * memory from the same bytes, and that a path to something else gives no digest at all. Each data
 * function supplies the rows for the test of the same name, and each row works in a fresh
 * temporary folder that goes away when the row ends.
 */
#include "firmwarefingerprint.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestFirmwareFingerprint : public QObject
{
    Q_OBJECT
private slots:
    void regularFile_data();
    void regularFile();
    void notARegularFile_data();
    void notARegularFile();
};

void TestFirmwareFingerprint::regularFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray(1, '\x5a');
    // Longer than one read, and not a multiple of it.
    QTest::newRow("200 KiB and a byte") << QByteArray(200 * 1024 + 1, '\x07');
}

void TestFirmwareFingerprint::regularFile()
{
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("app.bin")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    // Closing flushes QFile's buffer; hashed earlier, the file on disk could still lack its last
    // bytes.
    file.close();
    const std::optional<QString> sha256 = console::firmwareSha256(file.fileName());
    QVERIFY(sha256);
    QCOMPARE(*sha256, QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex()));
    // The short form is the first 12 of the 64 hex digits and one ellipsis character, 13 in all.
    QCOMPARE(console::shortFingerprint(*sha256), sha256->left(12) + QChar(u'\u2026'));
}

void TestFirmwareFingerprint::notARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO that nobody writes") << QStringLiteral("fifo");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("missing") << QStringLiteral("missing");
    QTest::newRow("device") << QStringLiteral("device");
}

// None of them has a fingerprint, and none holds the caller up.
void TestFirmwareFingerprint::notARegularFile()
{
    QFETCH(QString, kind);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString path = folder.filePath(QStringLiteral("app.bin"));
    // The missing kind matches no branch, so nothing is made at the path. Opening a FIFO for
    // reading normally blocks until a writer comes, and /dev/zero never ends, so a plain read to
    // the end would hang on either.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else if (kind == QLatin1String("device"))
        path = QStringLiteral("/dev/zero");
    QVERIFY(!console::firmwareSha256(path));
}

QTEST_GUILESS_MAIN(TestFirmwareFingerprint)
#include "test_firmwarefingerprint.moc"
