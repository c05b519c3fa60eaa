/*
 * Launches the built program as a child process for each data row, waits for it to end, and checks
 * its exit status, exit code and both output streams. A row supplies values for three environment
 * variables, which go into a copy of the test's environment, so the test process keeps its own.
 */
#include <QProcess>
#include <QTest>

// Starts the built program without a usable display: it says so in one line and fails, rather
// than aborting with Qt's advice to reinstall.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void noDisplayIsOneLineAndFailure_data();
    void noDisplayIsOneLineAndFailure();
};

void TestStartup::noDisplayIsOneLineAndFailure_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::newRow("no display named") << "" << "" << "";
    QTest::newRow("X display that is not there") << "" << ":65000" << "";
    QTest::newRow("X chosen, no display") << "xcb" << "" << "";
    QTest::newRow("Wayland chosen, no display") << "wayland" << ":65000" << "";
}

void TestStartup::noDisplayIsOneLineAndFailure()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, waylandDisplay);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QList<std::pair<QString, QString>> settings{{QStringLiteral("QT_QPA_PLATFORM"), platform},
                                                      {QStringLiteral("DISPLAY"), display},
                                                      {QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay}};
    // An empty cell removes the variable instead of setting it to an empty string, so a display
    // inherited from the session running the tests cannot reach the child. The "X chosen, no
    // display" row thus sets QT_QPA_PLATFORM to xcb and removes the other two.
    for (const auto &[name, value] : settings) {
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUELLART_BINARY), {});
    QVERIFY(program.waitForFinished(30000));
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    // Equality, not a search: one further warning line on standard error fails the row.
    QCOMPARE(errors, QStringLiteral("quellart: a graphical display is needed to show its window, and none could be reached.\n"));
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
