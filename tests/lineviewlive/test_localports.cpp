/*
 * Drives a LocalPorts source over a temporary runtime folder, without a broker or a window. Port
 * states go in through lineoutbox::writePortState and are expected back as portChanged signals; a
 * folder with unsuitable permissions is expected to give problemChanged instead. Both tests
 * connect after the source is constructed and then run the event loop, so the first report has to
 * come from that loop and not from the constructor.
 */
#include "linefolder.h"
#include "localports.h"
#include "portstate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int waitMs = 10000;
// Time left for a surplus report to arrive. Waiting for a count ends as soon as the count is met,
// so it cannot show that nothing follows.
constexpr int quietMs = 500;

lineoutbox::PortState writing(int percent)
{
    lineoutbox::PortState state;
    state.phase = lineoutbox::PortState::Phase::Writing;
    state.percent = percent;
    return state;
}

} // namespace

class TestLocalPorts : public QObject
{
    Q_OBJECT

private slots:
    // A relay writes its port's state; the station's own row follows it, with no broker at all.
    void followsThePortFiles()
    {
        QTemporaryDir runtime;
        const lineoutbox::LineFolder folder(runtime.path().toStdString());
        QVERIFY2(folder.portsDescriptor() >= 0, folder.problem().c_str());
        QVERIFY(lineoutbox::writePortState(folder, "/dev/ttyUSB0", writing(10)).empty());

        // The state of 10 % is on disk before the source exists, so the first report shows that it
        // picks up what it finds and not only later changes.
        LocalPorts ports(u"bench-7"_s, runtime.path());
        QList<PortLive> heard;
        connect(&ports, &LiveSource::portChanged, this, [&](const PortLive &port) { heard.append(port); });
        QVERIFY(QTest::qWaitFor([&] { return heard.size() == 1; }, waitMs));
        QCOMPARE(heard[0].station, u"bench-7"_s);
        QCOMPARE(heard[0].port, u"/dev/ttyUSB0"_s);
        QCOMPARE(heard[0].phase, PortLive::Phase::Writing);
        QCOMPARE(heard[0].percent, 10);

        QVERIFY(lineoutbox::writePortState(folder, "/dev/ttyUSB0", writing(55)).empty());
        QVERIFY(QTest::qWaitFor([&] { return heard.size() == 2; }, waitMs));
        QCOMPARE(heard[1].percent, 55);

        // Another port: only it is told, the first has not changed.
        lineoutbox::PortState done;
        done.phase = lineoutbox::PortState::Phase::Done;
        done.result = "failed";
        done.runId = "0f8e2c4a-5b1d-4e7f-9a3c-6d2b8e1f0a47";
        QVERIFY(lineoutbox::writePortState(folder, "/dev/ttyACM3", done).empty());
        QVERIFY(QTest::qWaitFor([&] { return heard.size() == 3; }, waitMs));
        // A repeated report for /dev/ttyUSB0 would make the count 4 within this time.
        QTest::qWait(quietMs);
        QCOMPARE(heard.size(), 3);
        QCOMPARE(heard[2].port, u"/dev/ttyACM3"_s);
        QCOMPARE(heard[2].phase, PortLive::Phase::Done);
        QCOMPARE(heard[2].result, u"failed"_s);
        QCOMPARE(heard[2].runId, QString::fromStdString(done.runId));
    }

    // A line folder that another user could write in is not read; the source says why.
    void refusesAFolderNotItsOwn()
    {
        QTemporaryDir runtime;
        QVERIFY(QDir(runtime.path()).mkdir(u"quellart-line"_s));
        // The owner keeps full rights, so the refusal cannot come from the source being unable to
        // read. The rights are set after mkdir because the umask may take the write right for
        // others away from a new folder.
        QVERIFY(QFile::setPermissions(runtime.path() + u"/quellart-line"_s,
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::WriteOther
                                          | QFileDevice::ExeOther));
        LocalPorts ports(u"bench-7"_s, runtime.path());
        QString problem;
        connect(&ports, &LiveSource::problemChanged, this, [&](const QString &said) { problem = said; });
        QVERIFY(QTest::qWaitFor([&] { return !problem.isEmpty(); }, waitMs));
        // Only the opening words are fixed; the reason after them is free and becomes the message
        // if the comparison fails.
        QVERIFY2(problem.startsWith(u"This station's ports cannot be followed: "_s), qPrintable(problem));
    }
};

QTEST_GUILESS_MAIN(TestLocalPorts)
#include "test_localports.moc"
