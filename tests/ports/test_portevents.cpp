#include "fakeportevents.h"
#include "portevents.h"

#include <QSocketNotifier>
#include <QTest>

class TestPortEvents : public QObject
{
    Q_OBJECT
private slots:
    void listensToUdevsMonitorInTheEventLoop();
};

// No device can be plugged in on a test machine; what can be seen is that the machine's source
// waits, in the event loop, on the socket that udev's device events arrive on.
void TestPortEvents::listensToUdevsMonitorInTheEventLoop()
{
    ports::UdevPortEvents events;
    QVERIFY(events.descriptor() >= 0);
    QVERIFY(isDeviceEventSocket(events.descriptor()));
    const QList<QSocketNotifier *> notifiers = events.findChildren<QSocketNotifier *>();
    QCOMPARE(notifiers.size(), 1);
    QCOMPARE(notifiers.constFirst()->socket(), qintptr(events.descriptor()));
    QCOMPARE(notifiers.constFirst()->type(), QSocketNotifier::Read);
    QVERIFY(notifiers.constFirst()->isEnabled());
}

QTEST_GUILESS_MAIN(TestPortEvents)
#include "test_portevents.moc"
