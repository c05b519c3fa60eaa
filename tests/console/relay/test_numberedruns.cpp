// quellart-console on a station that numbers its boards or names its released firmware, with a
// stand-in for stm32flash that keeps a copy of the image it was given: each board's image holds its
// own number, the bench log names it, and the station's ledger never gives a number twice.

#include "csvtable.h"
#include "fakerelay.h"
#include "relayprotocol.h"
#include "shellscript.h"
#include "stationfiles.h"
#include "textfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// stm32flash's words for a verified write, and for a chip that never answered.
const QByteArray written = "printf 'Write to memory\\r\\nErasing memory\\r\\n"
                           "Wrote and verified address 0x08000040 (100.00%%) Done.\\r\\n'\n";
const QByteArray noAnswer = "echo 'Failed to init device.'\nexit 1\n";

// 16 bytes of code, then erased flash: the number goes at 16, the CRC of bytes 0..59 at 60.
const QByteArray image = QByteArray("\x10\x20\x00\x20\x41\x01\x00\x08\x45\x01\x00\x08\x47\x01\x00\x08", 16)
    + QByteArray(48, '\xff');
const QByteArray numbered = "station = bench-7\nserial-offset = 16\nserial-format = ascii-dec:6\n"
                            "serial-first = 100\nserial-last = 199\ncrc32-offset = 60\n";

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray sha256Of(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// CRC-32 as zlib computes it, bit by bit: a reader's own check of the image.
quint32 zlibCrc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

quint32 storedCrc(const QByteArray &bytes, qsizetype at)
{
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 | quint32(quint8(bytes[at + 2])) << 16
        | quint32(quint8(bytes[at + 3])) << 24;
}

} // namespace

class TestNumberedRuns : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    StationFiles m_station;

    QString state() const { return m_folder.filePath(u"state"_s); }
    QString runtime() const { return m_folder.filePath(u"runtime"_s); }
    QString kept() const { return m_folder.filePath(u"kept"_s); }
    QString firmware() const { return m_folder.filePath(u"app.bin"_s); }
    QString tool() const { return m_folder.filePath(u"stm32flash"_s); }

    // The stand-in keeps each image it is given as kept/<n>, with the path it was given as
    // kept/<n>.path and its process as kept/<n>.pid.
    bool writeTool(const QByteArray &ending)
    {
        return writeShellScript(tool(), "while [ $# -gt 0 ]; do [ \"$1\" = -w ] && image=$2; shift; done\n"
                                        "n=$(ls '" + QFile::encodeName(kept()) + "' | grep -c path)\n"
                                        "cp \"$image\" '" + QFile::encodeName(kept()) + "'/$n\n"
                                        "echo $$ > '" + QFile::encodeName(kept()) + "'/$n.pid\n"
                                        "printf '%s' \"$image\" > '" + QFile::encodeName(kept()) + "'/$n.path\n"
                                        + ending);
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_STATE_HOME"_s, state());
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime());
        environment.insert(u"QUELLART_NO_WINDOW"_s, u"1"_s);
        environment.insert(QString::fromLatin1(StationFiles::stationFileVariable), m_station.stationFile());
        return environment;
    }

    // One run of the console to its end, writing the firmware to a port that is not there.
    bool runOnce()
    {
        QProcess console;
        console.setProcessEnvironment(environment());
        console.start(QStringLiteral(QUELLART_CONSOLE), {tool(), u"-w"_s, firmware(), u"/dev/ttyQuellartNone"_s});
        return console.waitForFinished(20000) && console.exitStatus() == QProcess::NormalExit;
    }

    QList<QHash<QString, QString>> benchRows() const
    {
        QList<QHash<QString, QString>> rows;
        const std::optional<QList<QStringList>> table = readCsv(readFile(state() + u"/quellart/bench.csv"_s));
        for (qsizetype row = 1; table && row < table->size(); ++row) {
            QHash<QString, QString> fields;
            for (qsizetype column = 0; column < table->at(0).size(); ++column)
                fields.insert(table->at(0).at(column), table->at(row).value(column));
            rows.append(fields);
        }
        return rows;
    }

    QByteArray ledger() const { return readFile(state() + u"/quellart/serials-bench-7.ledger"_s); }

    // A copy of the relay beside a stand-in for its window, which after each run's end sends the
    // next of these requests, and goes once they are all sent and the last run has ended. Before each
    // request it appends these bytes to the firmware, as a rebuild between two boards would change it.
    bool runWithWindow(const QList<QByteArray> &requests, const QByteArray &appendBeforeEach = {})
    {
        const QString relay = m_folder.filePath(u"quellart-console"_s);
        if (!QFile::exists(relay) && !QFile::copy(QStringLiteral(QUELLART_CONSOLE), relay))
            return false;
        QByteArray sent;
        for (const QByteArray &request : requests)
            sent += request.toHex() + '\n';
        QFile list(m_folder.filePath(u"requests"_s));
        QFile script(m_folder.filePath(u"stand-in.py"_s));
        if (!list.open(QIODevice::WriteOnly) || list.write(sent) != sent.size() || !script.open(QIODevice::WriteOnly))
            return false;
        list.close();
        script.write("import os, struct, sys\n"
                     "def take(n):\n"
                     "    got = b''\n"
                     "    while len(got) < n:\n"
                     "        more = os.read(3, n - len(got))\n"
                     "        if not more: sys.exit(1)\n"
                     "        got += more\n"
                     "    return got\n"
                     "def until_end():\n"
                     "    while True:\n"
                     "        kind, length = struct.unpack('<cI', take(5))\n"
                     "        take(length)\n"
                     "        if kind == b'E': return\n"
                     "os.write(3, b'W')\n"
                     "for line in open('" + QFile::encodeName(list.fileName()) + "'):\n"
                     "    until_end()\n"
                     "    open('" + QFile::encodeName(firmware()) + "', 'ab').write(bytes.fromhex('" + appendBeforeEach.toHex() + "'))\n"
                     "    os.write(3, bytes.fromhex(line.strip()))\n"
                     "until_end()\n");
        script.close();
        const QString python = QStandardPaths::findExecutable(u"python3"_s);
        if (python.isEmpty()
            || !writeShellScript(m_folder.filePath(u"quellart-console-view"_s),
                                 "exec '" + QFile::encodeName(python) + "' '" + QFile::encodeName(script.fileName()) + "'\n"))
            return false;
        QProcess console;
        QProcessEnvironment environment = this->environment();
        environment.remove(u"QUELLART_NO_WINDOW"_s);
        console.setProcessEnvironment(environment);
        console.start(relay, {tool(), u"-w"_s, firmware(), u"/dev/ttyQuellartNone"_s});
        return console.waitForFinished(20000) && console.exitStatus() == QProcess::NormalExit;
    }

private slots:
    void init()
    {
        for (const QString &folder : {state(), runtime(), kept()}) {
            QDir(folder).removeRecursively();
            QVERIFY(QDir().mkpath(folder));
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        QFile file(firmware());
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(image) == image.size());
    }

    void eachBoardGetsItsOwnNumberInItsOwnCopy()
    {
        QVERIFY(m_station.writeStation(numbered));
        QVERIFY(writeTool(written));
        for (int board = 0; board < 3; ++board)
            QVERIFY(runOnce());
        const QList<QHash<QString, QString>> rows = benchRows();
        QCOMPARE(rows.size(), 3);
        for (int board = 0; board < 3; ++board) {
            const QByteArray number = QByteArray::number(100 + board).rightJustified(6, '0');
            const QByteArray copy = readFile(kept() + u'/' + QString::number(board));
            // The number at its offset, a CRC a reader of the image can check, the rest as it was.
            QCOMPARE(copy.mid(16, 6), number);
            QCOMPARE(storedCrc(copy, 60), zlibCrc32(copy.first(60)));
            QCOMPARE(copy.first(16) + copy.mid(22, 38), image.first(16) + image.mid(22, 38));
            // The tool was given a copy in a private folder of the runtime folder, gone after the run.
            const QString given = QString::fromLocal8Bit(readFile(kept() + u'/' + QString::number(board) + u".path"_s));
            QVERIFY2(given.startsWith(runtime() + u"/quellart-board-"_s) && given.endsWith(u"/app.bin"_s),
                     qPrintable(given));
            QVERIFY(!QFile::exists(given));
            QVERIFY(!QFile::exists(QFileInfo(given).path()));
            const QHash<QString, QString> &row = rows.at(board);
            QCOMPARE(row.value(u"result"_s), u"written"_s);
            QCOMPARE(row.value(u"serial number"_s), QString::number(100 + board));
            QCOMPARE(row.value(u"serial number state"_s), u"spent"_s);
            QCOMPARE(row.value(u"firmware"_s), firmware());
            QCOMPARE(row.value(u"firmware SHA-256"_s).toLatin1(), sha256Of(image));
            QCOMPARE(row.value(u"written SHA-256"_s).toLatin1(), sha256Of(copy));
        }
        QCOMPARE(readFile(firmware()), image); // the template untouched
        const QByteArray text = ledger();
        QVERIFY2(text.contains("taken 100 ") && text.contains("\nspent 100\ntaken 101 ") && text.endsWith("spent 102\n"),
                 text.constData());
    }

    void aBoardThatReceivedNoByteGivesItsNumberBack()
    {
        QVERIFY(m_station.writeStation(numbered));
        QVERIFY(writeTool(noAnswer));
        QVERIFY(runOnce());
        QVERIFY(writeTool(written));
        QVERIFY(runOnce());
        const QList<QHash<QString, QString>> rows = benchRows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).value(u"cause"_s), u"no-answer"_s);
        QCOMPARE(rows.at(0).value(u"serial number"_s), u"100"_s);
        QCOMPARE(rows.at(0).value(u"serial number state"_s), u"returned"_s);
        QCOMPARE(rows.at(1).value(u"serial number"_s), u"100"_s);
        QCOMPARE(rows.at(1).value(u"serial number state"_s), u"spent"_s);
    }

    // The relay is killed while its tool writes: the number it took stays taken and is never given again.
    void aKilledConsolesNumberIsNotGivenAgain()
    {
        QVERIFY(m_station.writeStation(numbered));
        QVERIFY(writeTool("sleep 30\n"));
        QProcess console;
        console.setProcessEnvironment(environment());
        console.start(QStringLiteral(QUELLART_CONSOLE), {tool(), u"-w"_s, firmware(), u"/dev/ttyQuellartNone"_s});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(kept() + u"/0.path"_s), 10000);
        const QString given = QString::fromLocal8Bit(readFile(kept() + u"/0.path"_s));
        ::kill(pid_t(console.processId()), SIGKILL);
        QVERIFY(console.waitForFinished(5000));
        // The tool is in a process group of its own, which the relay would have ended.
        ::kill(pid_t(readFile(kept() + u"/0.pid"_s).trimmed().toInt()), SIGKILL);
        QVERIFY(ledger().endsWith(" /dev/ttyQuellartNone\n"));
        QVERIFY(writeTool(written));
        QVERIFY(runOnce());
        QCOMPARE(readFile(kept() + u"/1"_s).mid(16, 6), QByteArray("000101"));
    }

    // On a station that scans its numbers, each Write again names the board's value: the first run,
    // which no scan preceded, is refused; a value written before, or not of the format, is refused
    // by the relay whatever the window let through.
    void eachScannedBoardIsWrittenWithItsValue()
    {
        QVERIFY(m_station.writeStation(numbered + "serial-source = barcode\n"));
        QVERIFY(writeTool(written));
        const auto scanned = [](const QByteArray &value) {
            return relayMessage(char(relay::protocol::scannedAgainRequest), value);
        };
        QVERIFY(runWithWindow({scanned("150"), scanned("000150"), scanned("15x"), scanned("151")}));
        const QList<QHash<QString, QString>> rows = benchRows();
        QCOMPARE(rows.size(), 5);
        QVERIFY(rows.at(0).value(u"failure"_s).contains(u"none was scanned for this board"_s));
        QCOMPARE(rows.at(1).value(u"result"_s), u"written"_s);
        QCOMPARE(rows.at(1).value(u"serial number"_s), u"150"_s);
        QVERIFY2(rows.at(2).value(u"failure"_s).contains(u"the number 150 has already been written at this station"_s),
                 qPrintable(rows.at(2).value(u"failure"_s)));
        QVERIFY2(rows.at(3).value(u"failure"_s).contains(u"\"x\" is not one of the decimal digits"_s),
                 qPrintable(rows.at(3).value(u"failure"_s)));
        QCOMPARE(rows.at(4).value(u"serial number"_s), u"151"_s);
        QCOMPARE(readFile(kept() + u"/0"_s).mid(16, 6), QByteArray("000150"));
        QCOMPARE(readFile(kept() + u"/1"_s).mid(16, 6), QByteArray("000151"));
        QVERIFY(!QFile::exists(kept() + u"/2"_s));
    }

    // Write again, as automatic mode asks for it too, once the released file has changed: refused.
    void aChangedReleasedFirmwareIsRefusedAtWriteAgain()
    {
        QVERIFY(m_station.writeStation("station = bench-7\nfirmware = " + QFile::encodeName(firmware())
                                       + "\nfirmware-sha256 = " + sha256Of(image) + '\n'));
        QVERIFY(writeTool(written));
        const QByteArray again(1, relay::protocol::againRequest);
        QVERIFY(runWithWindow({again}, QByteArray(16, '\xff')));
        const QList<QHash<QString, QString>> rows = benchRows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).value(u"result"_s), u"written"_s);
        QCOMPARE(rows.at(1).value(u"cause"_s), u"not-started"_s);
        QVERIFY2(rows.at(1).value(u"failure"_s).contains(u"are not the released ones"_s)
                     && rows.at(1).value(u"failure"_s).contains(u"writes only its released firmware, "_s + firmware()),
                 qPrintable(rows.at(1).value(u"failure"_s)));
        QVERIFY(!QFile::exists(kept() + u"/1"_s));
    }

    void whatTheStationRefusesNeverReachesTheTool_data()
    {
        QTest::addColumn<QByteArray>("station");
        QTest::addColumn<QByteArray>("bytes"); // the firmware's, as the run finds it
        QTest::addColumn<QString>("refusal");  // empty: the run goes ahead

        const QByteArray released = "station = bench-7\nfirmware = " + QFile::encodeName(m_folder.filePath(u"app.bin"_s))
            + "\nfirmware-sha256 = " + sha256Of(image) + '\n';
        QTest::newRow("the released firmware") << released << image << QString();
        QTest::newRow("the released file, its bytes changed")
            << released << QByteArray(image).replace(0, 1, "\x11") << u"are not the released ones"_s;
        QTest::newRow("another file") << QByteArray("station = bench-7\nfirmware = /srv/released.bin\nfirmware-sha256 = ")
                + sha256Of(image) + '\n'
                                      << image << u"is not the released one; this station writes only its released "
                                                  "firmware, /srv/released.bin"_s;
        QTest::newRow("a number over code")
            << QByteArray(numbered).replace("serial-offset = 16", "serial-offset = 8").replace("crc32-offset = 60\n", "")
            << image << u"are not erased (0xFF)"_s;
        QTest::newRow("a number outside the image")
            << QByteArray(numbered).replace("serial-offset = 16", "serial-offset = 62").replace("crc32-offset = 60\n", "")
            << image << u"lies outside the image of 64 bytes"_s;
        QTest::newRow("numbers from a barcode, none scanned")
            << numbered + "serial-source = barcode\n" << image << u"none was scanned for this board"_s;
    }
    void whatTheStationRefusesNeverReachesTheTool()
    {
        QFETCH(QByteArray, station);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        QVERIFY(m_station.writeStation(station));
        QFile file(firmware());
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        QVERIFY(writeTool(written));
        QVERIFY(runOnce());
        const QList<QHash<QString, QString>> rows = benchRows();
        QCOMPARE(rows.size(), 1);
        if (refusal.isEmpty()) {
            QCOMPARE(rows.at(0).value(u"result"_s), u"written"_s);
            QVERIFY(QFile::exists(kept() + u"/0"_s));
            return;
        }
        QVERIFY(!QFile::exists(kept() + u"/0"_s));
        QCOMPARE(rows.at(0).value(u"result"_s), u"failed"_s);
        QCOMPARE(rows.at(0).value(u"cause"_s), u"not-started"_s);
        QVERIFY2(rows.at(0).value(u"failure"_s).contains(refusal), qPrintable(rows.at(0).value(u"failure"_s)));
        // A number taken for a board that then got nothing is given back.
        if (!ledger().isEmpty())
            QVERIFY2(ledger().endsWith("returned 100\n"), ledger().constData());
        QVERIFY(QDir(runtime()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).filter(u"quellart-board"_s).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNumberedRuns)
#include "test_numberedruns.moc"
