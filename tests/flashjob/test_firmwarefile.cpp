#include "firmwarefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestFirmwareFile : public QObject
{
    Q_OBJECT
private slots:
    void emptyFile_data();
    void emptyFile();
};

void TestFirmwareFile::emptyFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("empty");
    QTest::newRow("0 bytes") << "app.bin" << 0 << true;
    QTest::newRow("1 byte") << "app.bin" << 1 << false;
    QTest::newRow("missing file: the tool's to refuse") << "missing.bin" << -1 << false;
    QTest::newRow("no file chosen") << "" << -1 << false;
    QTest::newRow("folder") << "folder" << -2 << false;
}

void TestFirmwareFile::emptyFile()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(bool, empty);
    QTemporaryDir directory;
    const QString path = name.isEmpty() ? QString() : directory.filePath(name);
    if (size >= 0) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, '\xff'));
    } else if (size == -2) {
        QVERIFY(QDir(directory.path()).mkdir(name));
    }
    QCOMPARE(flashjob::isEmptyFirmwareFile(path), empty);
}

QTEST_GUILESS_MAIN(TestFirmwareFile)
#include "test_firmwarefile.moc"
