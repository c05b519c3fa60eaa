/*
 * Puts one kind of object at a path per row and checks how firmwareKind classifies it. The row's
 * text is a small specification that make() turns into a file, folder, FIFO, socket or link, or
 * into nothing. Links are judged by what they lead to, and a path that leads nowhere is left to
 * the tool.
 */
#include "firmwarefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// QTest columns and QFETCH carry values by their meta type. The macro specialises a Qt template,
// so it stands outside any namespace.
Q_DECLARE_METATYPE(flashjob::FirmwareKind)

namespace {

// Makes what a row names at path: "file:<size>", "folder", "fifo", "socket", "link:<target>", or
// nothing for "missing".
bool make(const QString &what, const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (what.startsWith(QLatin1String("file:"))) {
        QFile file(path);
        // For "file:16", mid(5) is "16", giving sixteen bytes. For "file:0" the write returns 0,
        // which is why the test is >= 0.
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(what.mid(5).toInt(), '\xff')) >= 0;
    }
    if (what == QLatin1String("folder"))
        return QDir().mkdir(path);
    if (what == QLatin1String("fifo"))
        return mkfifo(native.constData(), 0600) == 0;
    if (what == QLatin1String("socket")) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, native.constData(), sizeof address.sun_path);
        // bind() is what creates the socket's entry in the folder. Closing the descriptor leaves
        // that entry in place, so the path still names a socket afterwards.
        const bool bound = bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        close(fd);
        return bound;
    }
    if (what.startsWith(QLatin1String("link:")))
        return QFile::link(what.mid(5), path);
    // A misspelt specification ends up here and returns false, so its row fails at QVERIFY.
    return what == QLatin1String("missing");
}

} // namespace

class TestFirmwareFile : public QObject
{
    Q_OBJECT
private slots:
    void kindAfterFollowingLinks_data();
    void kindAfterFollowingLinks();
};

void TestFirmwareFile::kindAfterFollowingLinks_data()
{
    using flashjob::FirmwareKind;
    QTest::addColumn<QString>("what");
    QTest::addColumn<FirmwareKind>("kind");
    QTest::newRow("file with bytes") << "file:16" << FirmwareKind::Regular;
    QTest::newRow("empty file") << "file:0" << FirmwareKind::Empty;
    // 12582912 is 12 * 1024 * 1024. The limit itself is still accepted, and the next row is one
    // byte past it.
    QTest::newRow("as large as any write takes") << "file:12582912" << FirmwareKind::Regular;
    QTest::newRow("a byte larger than any write takes") << "file:12582913" << FirmwareKind::TooLarge;
    QTest::newRow("missing: the tool's to report") << "missing" << FirmwareKind::LeftToTool;
    QTest::newRow("dangling link: the tool's to report") << "link:/nonexistent/app.bin" << FirmwareKind::LeftToTool;
    QTest::newRow("folder") << "folder" << FirmwareKind::Folder;
    QTest::newRow("FIFO") << "fifo" << FirmwareKind::Fifo;
    QTest::newRow("socket") << "socket" << FirmwareKind::Socket;
    QTest::newRow("link to /dev/zero") << "link:/dev/zero" << FirmwareKind::Device;
    // A device reports a size of zero, so this row also requires that it is not taken for an empty
    // file.
    QTest::newRow("link to /dev/null") << "link:/dev/null" << FirmwareKind::Device;
    QTest::newRow("link to a folder") << "link:/" << FirmwareKind::Folder;
}

void TestFirmwareFile::kindAfterFollowingLinks()
{
    QFETCH(QString, what);
    QFETCH(flashjob::FirmwareKind, kind);
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("x.bin"));
    QVERIFY(make(what, path));
    QCOMPARE(flashjob::firmwareKind(path), kind);
}

QTEST_GUILESS_MAIN(TestFirmwareFile)
#include "test_firmwarefile.moc"
