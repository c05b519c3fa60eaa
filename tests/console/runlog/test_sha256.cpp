/*
 * Tests the SHA-256 sum against known digests, fed whole or in pieces, and then the fingerprint
 * that gives a file's size and digest. The sum is fed with add and read once at the end with
 * hexDigest. The fingerprint is tried on a small folder built anew for each row, where anything
 * but a regular file, or a link to one, must give size -1 and an empty digest.
 */
#include "sha256.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestSha256 : public QObject
{
    Q_OBJECT
private slots:
    void knownVectors_data();
    void knownVectors();
    void fingerprintsRegularFilesOnly_data();
    void fingerprintsRegularFilesOnly();
};

void TestSha256::knownVectors_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("piece"); // bytes fed at a time; 0: all at once
    QTest::addColumn<QByteArray>("digest");

    // FIPS 180-4's examples, and lengths around the 55/56/64-byte edges of the padding.
    QTest::newRow("empty") << QByteArray() << 0
                           << QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    QTest::newRow("abc") << QByteArray("abc") << 0
                         << QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    QTest::newRow("two blocks") << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq") << 0
                                << QByteArray("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    QTest::newRow("two blocks, a byte at a time")
        << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq") << 1
        << QByteArray("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // 4097 is one more than 64 blocks of 64 bytes, so each piece starts one byte further into a
    // block than the last. 244 full pieces are followed by one of 332 bytes.
    QTest::newRow("a million a, in uneven pieces") << QByteArray(1000000, 'a') << 4097
                                                   << QByteArray("cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // Padding adds one marker byte and an 8-byte length: 55 + 9 is 64, which just fills one block.
    QTest::newRow("55 bytes") << QByteArray(55, 'a') << 0
                              << QByteArray("9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
    // One byte more no longer leaves room for the length, so a second block is needed.
    QTest::newRow("56 bytes") << QByteArray(56, 'a') << 0
                              << QByteArray("b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
    // The data fills its block, and the padding takes a whole block of its own.
    QTest::newRow("64 bytes") << QByteArray(64, 'a') << 0
                              << QByteArray("ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
}

void TestSha256::knownVectors()
{
    QFETCH(QByteArray, input);
    QFETCH(int, piece);
    QFETCH(QByteArray, digest);
    runlog::Sha256 sum;
    // Empty input never enters the loop, so its digest comes from a sum to which nothing was
    // added.
    const qsizetype step = piece > 0 ? piece : qMax<qsizetype>(1, input.size());
    for (qsizetype at = 0; at < input.size(); at += step)
        sum.add(input.constData() + at, std::size_t(qMin(step, input.size() - at)));
    QCOMPARE(QByteArray::fromStdString(sum.hexDigest()), digest);
}

void TestSha256::fingerprintsRegularFilesOnly_data()
{
    QTest::addColumn<QString>("name"); // in a folder with "app.bin" (3 bytes "abc"), a link to it, a FIFO
    QTest::addColumn<long long>("size");
    QTest::addColumn<QByteArray>("digest");
    const QByteArray abc("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    QTest::newRow("file") << "app.bin" << 3LL << abc;
    // The size is that of the file linked to, not of the link itself.
    QTest::newRow("link to the file, followed as the tool follows it") << "link.bin" << 3LL << abc;
    // Opening a pipe for reading normally blocks until a writer comes, and none comes here, so a
    // plain open would hang the test.
    QTest::newRow("named pipe, never waited on") << "fifo.bin" << -1LL << QByteArray();
    QTest::newRow("folder") << "." << -1LL << QByteArray();
    QTest::newRow("missing") << "missing.bin" << -1LL << QByteArray();
    // QDir::filePath returns an absolute name unchanged, so this row reaches the system's own
    // device.
    QTest::newRow("device") << "/dev/null" << -1LL << QByteArray();
}

void TestSha256::fingerprintsRegularFilesOnly()
{
    QFETCH(QString, name);
    QFETCH(long long, size);
    QFETCH(QByteArray, digest);
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("app.bin")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("abc") == 3);
    // QFile buffers what is written; without the close the three bytes might not be in the file
    // when it is read back.
    file.close();
    QVERIFY(QFile::link(file.fileName(), folder.filePath(QStringLiteral("link.bin"))));
    QCOMPARE(mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("fifo.bin"))).constData(), 0600), 0);

    const runlog::FirmwareFingerprint fingerprint =
        runlog::fingerprintFile(QFile::encodeName(QDir(folder.path()).filePath(name)).toStdString());
    QCOMPARE(fingerprint.size, size);
    QCOMPARE(QByteArray::fromStdString(fingerprint.sha256), digest);
}

QTEST_APPLESS_MAIN(TestSha256)
#include "test_sha256.moc"
