/*
 * Checks how a firmware path and the text of the port box become the flashing tool's argument
 * list, and how both are read back out of it. Each row gives the two inputs and the list expected.
 * The path must stay one argument whatever it holds, while the port text is split at white space.
 */
#include "toolparams.h"

#include <QTest>

namespace {

// Splits at each bar and keeps empty parts, so "-w||-i" has an empty argument in the middle, which
// is what an unchosen path gives.
QStringList words(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char('|'));
}

} // namespace

class TestToolParams : public QObject
{
    Q_OBJECT
private slots:
    void argumentList_data();
    void argumentList();
};

void TestToolParams::argumentList_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("example") << "/home/u/fw/app.bin" << "/dev/ttyUSB4" << words("-v|-w|/home/u/fw/app.bin|-i|rts,-rts|/dev/ttyUSB4");
    QTest::newRow("no file chosen") << "" << "/dev/ttyUSB4" << words("-v|-w||-i|rts,-rts|/dev/ttyUSB4");
    QTest::newRow("port box unused") << "/fw/app.bin" << "Select Comport"
                                     << words("-v|-w|/fw/app.bin|-i|rts,-rts|Select|Comport");
    QTest::newRow("path with spaces") << "/home/u/My Firmware/app v2.bin" << "/dev/ttyUSB0"
                                      << words("-v|-w|/home/u/My Firmware/app v2.bin|-i|rts,-rts|/dev/ttyUSB0");
    QTest::newRow("quote in path") << "/fw/a\"b.bin" << "/dev/ttyUSB4" << words("-v|-w|/fw/a\"b.bin|-i|rts,-rts|/dev/ttyUSB4");
    QTest::newRow("blank port") << "/fw/app.bin" << " \t " << words("-v|-w|/fw/app.bin|-i|rts,-rts");
    QTest::newRow("padded port") << "/fw/app.bin" << "\t /dev/ttyUSB4  " << words("-v|-w|/fw/app.bin|-i|rts,-rts|/dev/ttyUSB4");
    QTest::newRow("pasted newline") << "/fw/app.bin" << "/dev/ttyUSB0\n" << words("-v|-w|/fw/app.bin|-i|rts,-rts|/dev/ttyUSB0");
    QTest::newRow("line break between words") << "/fw/app.bin" << "/dev/ttyUSB0\r\n/dev/ttyUSB1"
                                              << words("-v|-w|/fw/app.bin|-i|rts,-rts|/dev/ttyUSB0|/dev/ttyUSB1");
    // The no-break space lies outside ASCII, so splitting at ASCII blanks alone would leave it
    // stuck to the port.
    QTest::newRow("vertical tab, form feed, no-break space")
        << "/fw/app.bin" << QString::fromUtf8("\v/dev/ttyUSB0\f\u00a0") << words("-v|-w|/fw/app.bin|-i|rts,-rts|/dev/ttyUSB0");
    // The semicolon has no meaning of its own here: it stays part of its word, and the blanks
    // alone divide the text.
    QTest::newRow("shell separators") << "/fw/app.bin" << "/dev/ttyUSB4; touch X"
                                      << words("-v|-w|/fw/app.bin|-i|rts,-rts|/dev/ttyUSB4;|touch|X");
    QTest::newRow("command substitution") << "/fw/$(id).bin" << "$(id) `id` ;id"
                                          << words("-v|-w|/fw/$(id).bin|-i|rts,-rts|$(id)|`id`|;id");
}

void TestToolParams::argumentList()
{
    QFETCH(QString, path);
    QFETCH(QString, port);
    QFETCH(QStringList, arguments);
    QCOMPARE(flashjob::toolArguments(path, port), arguments);
    // The console reads the same list back.
    QCOMPARE(flashjob::firmwareArgument(arguments), path);
    // Five arguments come before the port: -v, -w, the path, -i and rts,-rts. With a blank port
    // the list ends there and mid(5) is empty.
    QCOMPARE(flashjob::portArguments(arguments), arguments.mid(5));
}

QTEST_GUILESS_MAIN(TestToolParams)
#include "test_toolparams.moc"
