/*
 * Checks that a guard puts an environment variable back on an early return, for a variable that
 * had a value, was empty or was not set. The helper owns the guard, so the variable is read again
 * only after the guard's destructor has run.
 */
#include "environmentguard.h"

#include <QTest>

namespace {

constexpr char variable[] = "QUELLART_TEST_GUARDED";

// Sets the variable under a guard and leaves early, as a failed QVERIFY does; what it saw inside.
QByteArray leaveEarlyUnderGuard(const QByteArray &value)
{
    const EnvironmentGuard guard(variable, value);
    // The returned value is read before the guard is destroyed, so it is the guarded one.
    if (qgetenv(variable) == value)
        return qgetenv(variable);
    return "<not set inside the guard>";
}

} // namespace

class TestEnvironmentGuard : public QObject
{
    Q_OBJECT
private slots:
    void restoresWhatWasThere_data();
    void restoresWhatWasThere();
};

void TestEnvironmentGuard::restoresWhatWasThere_data()
{
    QTest::addColumn<bool>("setBefore");
    QTest::addColumn<QByteArray>("before");

    QTest::newRow("a value") << true << QByteArray("/usr/bin:/bin");
    QTest::newRow("an empty value") << true << QByteArray();
    QTest::newRow("not set") << false << QByteArray();
}

void TestEnvironmentGuard::restoresWhatWasThere()
{
    QFETCH(bool, setBefore);
    QFETCH(QByteArray, before);
    if (setBefore)
        qputenv(variable, before);
    else
        qunsetenv(variable);

    QCOMPARE(leaveEarlyUnderGuard("/tmp/fake-tools"), QByteArray("/tmp/fake-tools"));
    // qgetenv gives an empty array for both an empty and an unset variable; only this check tells
    // them apart.
    QCOMPARE(qEnvironmentVariableIsSet(variable), setBefore);
    QCOMPARE(qgetenv(variable), before);
    qunsetenv(variable);
}

QTEST_GUILESS_MAIN(TestEnvironmentGuard)
#include "test_environmentguard.moc"
