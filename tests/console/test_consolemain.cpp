#include "faketool.h"

#include <QProcess>
#include <QTest>

// The console as the main window starts it: a program of its own.
class TestConsoleMain : public QObject
{
    Q_OBJECT
private slots:
    void withoutProgramPrintsUsage_data();
    void withoutProgramPrintsUsage();
    void passesArgumentsAsTheyAre();
};

void TestConsoleMain::withoutProgramPrintsUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("empty program") << QStringList{"", "-v"};
}

void TestConsoleMain::withoutProgramPrintsUsage()
{
    QFETCH(QStringList, arguments);

    QProcess console;
    console.start(QStringLiteral(QUELLART_CONSOLE), arguments);
    QVERIFY(console.waitForFinished());
    QCOMPARE(console.exitStatus(), QProcess::NormalExit);
    QVERIFY(console.exitCode() != 0);
    const QString error = QString::fromLocal8Bit(console.readAllStandardError());
    QVERIFY2(error.startsWith(QStringLiteral("usage: ")) && error.contains(QStringLiteral("PROGRAM")), qPrintable(error));
    QCOMPARE(console.readAllStandardOutput(), QByteArray());
}

// The tool receives its arguments as they are, even those Qt would take for its own options. The
// console is asked to quit when done, which is also how benchmarks know it has shown everything.
void TestConsoleMain::passesArgumentsAsTheyAre()
{
    const QStringList arguments{"-v", "-w", "", "-reverse", "-style", "fusion", "-platform", "xcb", "-i", "rts,-rts",
                                "/dev/ttyUSB0"};
    FakeTool tool(QStringLiteral("stm32flash"));
    QVERIFY(tool.isValid());
    QProcess console;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUELLART_CONSOLE_EXIT_WHEN_DONE"), QStringLiteral("1"));
    console.setProcessEnvironment(environment);
    console.start(QStringLiteral(QUELLART_CONSOLE), QStringList{tool.path()} + arguments);
    QVERIFY(console.waitForFinished(20000));
    QCOMPARE(console.exitStatus(), QProcess::NormalExit);
    QCOMPARE(console.exitCode(), 0);
    QCOMPARE(tool.waitForArguments(), arguments);
}

QTEST_GUILESS_MAIN(TestConsoleMain)
#include "test_consolemain.moc"
