// The real stm32flash under the real relay writes numbered boards, simulated chips each: every
// chip's flash holds its own number at the offset, in the station's format, with a CRC-32 a reader
// can check and the rest of the image as it was; the bench log names each board's number and the
// bytes written; a run killed in the middle of its write never gives its number to another board;
// two stations with disjoint ranges never give the same one.

#include "csvtable.h"
#include "simulatedchip.h"
#include "stationfiles.h"
#include "toolparams.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

constexpr int imageBytes = 2048, numberAt = 0x700, crcAt = 0x7fc;

QByteArray imageOf(int size)
{
    QByteArray image(size, '\xff');
    for (int i = 0; i < numberAt; ++i)
        image[i] = char(i * 7 + i / 256);
    return image;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// CRC-32 as zlib computes it, bit by bit: the reader's own check.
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

quint32 littleEndian(const QByteArray &bytes)
{
    return quint32(quint8(bytes[0])) | quint32(quint8(bytes[1])) << 8 | quint32(quint8(bytes[2])) << 16
        | quint32(quint8(bytes[3])) << 24;
}

// A bench: its station file, its own state folder, its firmware.
struct Bench
{
    StationFiles station;
    QTemporaryDir folder;
    QString firmware() const { return folder.filePath(u"app.bin"_s); }
    QString state() const { return folder.filePath(u"state"_s); }

    bool prepare(const QByteArray &stationText, const QByteArray &image)
    {
        QFile file(firmware());
        return station.writeStation(stationText) && file.open(QIODevice::WriteOnly)
            && file.write(image) == image.size() && QDir().mkpath(state());
    }

    void start(QProcess &console, const SimulatedChip &chip) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_STATE_HOME"_s, state());
        environment.insert(u"XDG_RUNTIME_DIR"_s, folder.path());
        environment.insert(u"QUELLART_NO_WINDOW"_s, u"1"_s);
        environment.insert(QString::fromLatin1(StationFiles::stationFileVariable), station.stationFile());
        console.setProcessEnvironment(environment);
        console.start(QStringLiteral(QUELLART_CONSOLE),
                      QStringList{chip.toolPath()} + flashjob::toolArguments(firmware(), chip.portPath()));
    }

    // A board written to its end; its flash, or nothing where the run did not end.
    QByteArray write(SimulatedChip &chip) const
    {
        QProcess console;
        start(console, chip);
        if (!console.waitForFinished(60000) || console.exitStatus() != QProcess::NormalExit)
            return {};
        return chip.flashContents();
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
};

QByteArray numberedStation(const char *name, int first, int last)
{
    return "station = " + QByteArray(name) + "\nserial-offset = 0x700\nserial-format = ascii-hex:8\nserial-first = "
        + QByteArray::number(first) + "\nserial-last = " + QByteArray::number(last) + "\ncrc32-offset = 0x7fc\n";
}

} // namespace

class TestE2eSerial : public QObject
{
    Q_OBJECT

private slots:
    void fiftyBoardsEachHoldTheirOwnNumber()
    {
        Bench bench;
        const QByteArray image = imageOf(imageBytes);
        QVERIFY(bench.prepare(numberedStation("bench-1", 0x1000, 0x1fff), image));
        QSet<QByteArray> numbers;
        for (int board = 0; board < 50; ++board) {
            SimulatedChip chip;
            QVERIFY2(chip.start(), qPrintable(chip.errorString()));
            const QByteArray flash = bench.write(chip).left(imageBytes);
            QCOMPARE(flash.size(), imageBytes);
            const QByteArray number = QByteArray::number(0x1000 + board, 16).toUpper().rightJustified(8, '0');
            QCOMPARE(flash.mid(numberAt, 8), number);
            QCOMPARE(littleEndian(flash.mid(crcAt, 4)), zlibCrc32(flash.left(crcAt)));
            QCOMPARE(flash.left(numberAt) + flash.mid(numberAt + 8, crcAt - numberAt - 8),
                     image.left(numberAt) + image.mid(numberAt + 8, crcAt - numberAt - 8));
            numbers.insert(flash.mid(numberAt, 8));
            const QHash<QString, QString> row = bench.benchRows().value(board);
            QCOMPARE(row.value(u"result"_s), u"written"_s);
            QCOMPARE(row.value(u"serial number"_s).toLatin1(), number);
            QCOMPARE(row.value(u"serial number state"_s), u"spent"_s);
            QCOMPARE(row.value(u"written SHA-256"_s).toLatin1(),
                     QCryptographicHash::hash(flash, QCryptographicHash::Sha256).toHex());
            QCOMPARE(row.value(u"firmware SHA-256"_s).toLatin1(),
                     QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex());
        }
        QCOMPARE(numbers.size(), 50);
    }

    // Killed while stm32flash writes, the console leaves its number taken: the next board gets the next.
    void aKilledRunsNumberGoesToNoOtherBoard()
    {
        Bench bench;
        const QByteArray image = imageOf(64 * 1024);
        QByteArray station = numberedStation("bench-1", 1, 99);
        station.replace("0x7fc", "0xfffc").replace("0x700", "0xff00");
        QVERIFY(bench.prepare(station, image));
        {
            // Paced as a UART at 115200 baud, 64 KiB take several seconds to write.
            SimulatedChip chip({SimulatedChip::Behaviour::Normal, false, 0, 115200});
            QVERIFY2(chip.start(), qPrintable(chip.errorString()));
            QProcess console;
            bench.start(console, chip);
            QTRY_VERIFY_WITH_TIMEOUT(chip.flashContents().startsWith(image.left(4096)), 30000);
            QCOMPARE(::kill(pid_t(console.processId()), SIGKILL), 0);
            QVERIFY(console.waitForFinished(15000));
        }
        const QByteArray ledger = readFile(bench.state() + u"/quellart/serials-bench-1.ledger"_s);
        QVERIFY2(ledger.startsWith("taken 1 ") && ledger.count('\n') == 1, ledger.constData());
        SimulatedChip next;
        QVERIFY2(next.start(), qPrintable(next.errorString()));
        QCOMPARE(bench.write(next).mid(0xff00, 8), QByteArray("00000002"));
        // The next console logs its own run, then the killed one as cut, from its record: with the
        // number it took, still taken, and the file the board's copy was made from.
        const QList<QHash<QString, QString>> rows = bench.benchRows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).value(u"serial number"_s), u"00000002"_s);
        QCOMPARE(rows.at(1).value(u"result"_s), u"cut"_s);
        QCOMPARE(rows.at(1).value(u"serial number"_s), u"00000001"_s);
        QCOMPARE(rows.at(1).value(u"serial number state"_s), u"taken"_s);
        QCOMPARE(rows.at(1).value(u"firmware"_s), bench.firmware());
        QCOMPARE(rows.at(1).value(u"written SHA-256"_s).size(), 64);
    }

    void twoStationsWithDisjointRangesNeverShareANumber()
    {
        Bench first, second;
        const QByteArray image = imageOf(imageBytes);
        QVERIFY(first.prepare(numberedStation("bench-1", 0x100, 0x1ff), image));
        QVERIFY(second.prepare(numberedStation("bench-2", 0x200, 0x2ff), image));
        QSet<QByteArray> numbers;
        for (int board = 0; board < 6; ++board) {
            SimulatedChip chip;
            QVERIFY2(chip.start(), qPrintable(chip.errorString()));
            numbers.insert((board % 2 ? second : first).write(chip).mid(numberAt, 8));
        }
        QCOMPARE(numbers, (QSet<QByteArray>{"00000100", "00000101", "00000102", "00000200", "00000201", "00000202"}));
    }
};

QTEST_GUILESS_MAIN(TestE2eSerial)
#include "test_e2e_serial.moc"
