/*
 * Checks the text consoleLogText() makes of a ConsoleLog: the command line, the firmware and its
 * SHA-256, the program's output and the verdict, with blank lines between the parts. Each row
 * gives the log's fields and the whole text expected of them, so a changed word or line end fails
 * the comparison. Absent values are part of the data: an empty optional stands for no hash or no
 * verdict yet, an empty firmware path for a run that writes none.
 */
#include "consolelog.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

class TestConsoleLog : public QObject
{
    Q_OBJECT
private slots:
    void holdsCommandFirmwareOutputAndVerdict_data();
    void holdsCommandFirmwareOutputAndVerdict();
};

using OptionalText = std::optional<QString>;
// QTest columns carry their values through Qt's metatype system, so the optional is declared to it
// before addColumn() and QFETCH name it.
Q_DECLARE_METATYPE(OptionalText)

void TestConsoleLog::holdsCommandFirmwareOutputAndVerdict_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<OptionalText>("sha256");
    QTest::addColumn<bool>("gone");
    QTest::addColumn<QString>("output");
    QTest::addColumn<OptionalText>("heading");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("expected");

    const QString sha256 = u"9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"_s;
    const QStringList write{u"-v"_s, u"-w"_s, u"/home/u/fw/app.bin"_s, u"-i"_s, u"rts,-rts"_s, u"/dev/ttyUSB0"_s};
    QTest::newRow("ended write")
        << write << u"/home/u/fw/app.bin"_s << OptionalText(sha256) << false << u"stm32flash 0.7\nDone.\n"_s
        << OptionalText(u"Written and verified"_s) << u"Chip STM32F10x.\nFirmware app.bin."_s
        << u"Command: /usr/bin/stm32flash -v -w /home/u/fw/app.bin -i rts,-rts /dev/ttyUSB0\n"
           "Firmware: /home/u/fw/app.bin\n"
           "SHA-256: 9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08\n"
           "\n"
           "stm32flash 0.7\nDone.\n"
           "\n"
           "Result: Written and verified\n"
           "Chip STM32F10x.\nFirmware app.bin.\n"_s;
    // The output lacks a line end and one is added, so that a blank line still separates it from
    // the result. The heading without a value turns the result into the still-running text.
    QTest::newRow("still running, output without a line end")
        << write << u"/home/u/fw/app.bin"_s << OptionalText(sha256) << false << u"Wrote address (45.00%)"_s
        << OptionalText() << QString()
        << u"Command: /usr/bin/stm32flash -v -w /home/u/fw/app.bin -i rts,-rts /dev/ttyUSB0\n"
           "Firmware: /home/u/fw/app.bin\n"
           "SHA-256: 9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08\n"
           "\n"
           "Wrote address (45.00%)\n"
           "\n"
           "Result: none yet, stm32flash is still running\n"_s;
    // Quotes belong to the command alone: the same path stands bare on the Firmware line. With no
    // hash, gone being true selects the reason given for it.
    QTest::newRow("firmware gone, blanks in its path quoted in the command")
        << QStringList{u"-w"_s, u"/home/u/my fw/app v2.bin"_s, u"/dev/ttyUSB0"_s} << u"/home/u/my fw/app v2.bin"_s
        << OptionalText() << true << u"Failed.\n"_s << OptionalText(u"Write failed"_s) << u"No answer."_s
        << u"Command: /usr/bin/stm32flash -w \"/home/u/my fw/app v2.bin\" /dev/ttyUSB0\n"
           "Firmware: /home/u/my fw/app v2.bin\n"
           "SHA-256: none, the file is gone\n"
           "\n"
           "Failed.\n"
           "\n"
           "Result: Write failed\n"
           "No answer.\n"_s;
    // A real line break in the path comes out as a backslash and an n, which keeps each header
    // entry on one line. With no output the two blank lines meet, and an empty detail adds nothing
    // after the result.
    QTest::newRow("firmware there but unreadable, line break in its path spelled out")
        << QStringList{u"-w"_s, u"/tmp/a\nb.bin"_s, u"/dev/ttyUSB0"_s} << u"/tmp/a\nb.bin"_s << OptionalText() << false
        << QString() << OptionalText(u"Write failed"_s) << QString()
        << u"Command: /usr/bin/stm32flash -w /tmp/a\\nb.bin /dev/ttyUSB0\n"
           "Firmware: /tmp/a\\nb.bin\n"
           "SHA-256: none, the file cannot be read\n"
           "\n"
           "\n"
           "Result: Write failed\n"_s;
    // An empty firmware path leaves out both the Firmware and the SHA-256 lines, not just their
    // values.
    QTest::newRow("a run that writes no firmware")
        << QStringList{u"-k"_s, u"-i"_s, u"rts,-rts"_s, u"/dev/ttyUSB0"_s} << QString() << OptionalText() << false
        << u"Read-UnProtecting flash\nDone.\n"_s << OptionalText(u"Read protection removed"_s) << u"Erased."_s
        << u"Command: /usr/bin/stm32flash -k -i rts,-rts /dev/ttyUSB0\n"
           "\n"
           "Read-UnProtecting flash\nDone.\n"
           "\n"
           "Result: Read protection removed\n"
           "Erased.\n"_s;
}

void TestConsoleLog::holdsCommandFirmwareOutputAndVerdict()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, firmware);
    QFETCH(OptionalText, sha256);
    QFETCH(bool, gone);
    QFETCH(QString, output);
    QFETCH(OptionalText, heading);
    QFETCH(QString, detail);
    QFETCH(QString, expected);

    console::ConsoleLog log;
    log.program = u"/usr/bin/stm32flash"_s;
    log.arguments = arguments;
    log.firmwarePath = firmware;
    log.firmwareSha256 = sha256;
    log.firmwareGone = gone;
    log.output = output;
    log.verdictHeading = heading;
    log.verdictDetail = detail;
    QCOMPARE(console::consoleLogText(log), expected);
}

QTEST_GUILESS_MAIN(TestConsoleLog)
#include "test_consolelog.moc"
