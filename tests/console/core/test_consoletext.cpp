/*
 * Checks two text functions: commandLineText(), which joins a program and its arguments into one
 * line, and lastProgress(), which finds the last percentage in parentheses in the tool's output.
 * Both tests are tables of inputs and expected results, one call per row.
 */
#include "consoletext.h"
#include "toolfacts.h"

#include <QTest>

class TestConsoleText : public QObject
{
    Q_OBJECT
private slots:
    void commandLineShowsEveryArgument_data();
    void commandLineShowsEveryArgument();
    void findsLastProgress_data();
    void findsLastProgress();
};

void TestConsoleText::commandLineShowsEveryArgument_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");

    QTest::newRow("plain") << "/usr/bin/stm32flash"
                           << QStringList{"-v", "-w", "/home/u/fw/app.bin", "-i", "rts,-rts", "/dev/ttyUSB0"}
                           << "/usr/bin/stm32flash -v -w /home/u/fw/app.bin -i rts,-rts /dev/ttyUSB0";
    QTest::newRow("path with spaces") << "/usr/bin/stm32flash" << QStringList{"-w", "/home/u/my fw/app.bin", "COM4"}
                                      << "/usr/bin/stm32flash -w \"/home/u/my fw/app.bin\" COM4";
    // An empty argument has to show as a pair of quotes, or it would vanish between two blanks.
    QTest::newRow("empty path") << "/usr/bin/stm32flash" << QStringList{"-v", "-w", "", "-i"}
                                << "/usr/bin/stm32flash -v -w \"\" -i";
    QTest::newRow("tab") << "/usr/bin/stm32flash" << QStringList{"a\tb"} << "/usr/bin/stm32flash \"a\tb\"";
    // A quote inside an argument gets a backslash and makes the argument quoted although it holds
    // no blank: say"hi becomes "say\"hi".
    QTest::newRow("double quote") << "/usr/bin/stm32flash" << QStringList{"say\"hi"}
                                  << "/usr/bin/stm32flash \"say\\\"hi\"";
    QTest::newRow("program with spaces") << "/opt/my tools/stm32flash" << QStringList{"-h"}
                                         << "\"/opt/my tools/stm32flash\" -h";
    QTest::newRow("no arguments") << "/usr/bin/stm32flash" << QStringList{} << "/usr/bin/stm32flash";
}

void TestConsoleText::commandLineShowsEveryArgument()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    QCOMPARE(console::commandLineText(program, arguments), line);
}

void TestConsoleText::findsLastProgress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("progress");

    // An invalid QVariant means that no progress was found, which keeps it distinct from a found
    // 0.0, as in the 0.00% row.
    const QVariant none;
    QTest::newRow("empty") << "" << none;
    QTest::newRow("no progress") << "Wrote and verified address 0x08000000 " << none;
    QTest::newRow("0.00%") << "Wrote and verified address 0x08000000 (0.00%) " << QVariant(0.0);
    QTest::newRow("45.67%") << "Wrote and verified address 0x08007400 (45.67%) " << QVariant(45.67);
    QTest::newRow("100.00% and done") << "Wrote and verified address 0x08010000 (100.00%) Done." << QVariant(100.0);
    QTest::newRow("whole percent") << "(7%)" << QVariant(7.0);
    QTest::newRow("last of several") << "(10.00%) (20.00%) (30.00%)" << QVariant(30.0);
    QTest::newRow("at the very start") << "(5.00%)" << QVariant(5.0);
    QTest::newRow("no opening parenthesis") << "45.67%)" << none;
    QTest::newRow("no closing parenthesis") << "(45.67%" << none;
    QTest::newRow("no number") << "(%)" << none;
    QTest::newRow("not a number") << "(1.2.3%)" << none;
    // Groups that are no number are passed over and do not end the search: (abc%) and (1.2.3%)
    // drop out, leaving 20.
    QTest::newRow("last that is a number") << "(20.00%) (1.2.3%) (abc%)" << QVariant(20.0);
    // A minus sign is refused although -5.00 would read as a number.
    QTest::newRow("sign") << "(-5.00%)" << none;
}

void TestConsoleText::findsLastProgress()
{
    QFETCH(QString, text);
    QFETCH(QVariant, progress);

    const std::optional<double> found = runlog::lastProgress(text.toStdString());
    // The optional is tested for holding a value, not the number for being non-zero, so 0.0 still
    // becomes a valid QVariant.
    QCOMPARE(found ? QVariant(*found) : QVariant(), progress);
}

QTEST_GUILESS_MAIN(TestConsoleText)
#include "test_consoletext.moc"
