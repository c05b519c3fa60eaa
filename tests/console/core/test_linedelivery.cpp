/*
 * Checks the state of a result's delivery to the line in two forms: the payload text that carries
 * it between programs, and the sentence shown to the user. The payload tests write a LineDelivery
 * and parse it back, so a change to one side of the format without the other fails here. The
 * sentence tests compare whole texts against a fixed present moment and a fixed locale, so neither
 * the clock nor the machine's settings change the outcome.
 */
#include "linedelivery.h"
#include "linedeliverytext.h"

#include <QTest>
#include <QTimeZone>

using relay::protocol::LineDelivery;
Q_DECLARE_METATYPE(LineDelivery)

class TestLineDelivery : public QObject
{
    Q_OBJECT

private:
    // Sets the fields in one expression, so that a data row can hold a whole delivery. The two
    // numbers are easily swapped: first the time in seconds since the epoch, where 0 stands for no
    // time, then the bytes in the outbox.
    static LineDelivery delivery(LineDelivery::State state, std::string problem, long long since, long long bytes,
                                 std::string why = {})
    {
        LineDelivery made;
        made.state = state;
        made.problem = std::move(problem);
        made.since = since;
        made.outboxBytes = bytes;
        made.why = std::move(why);
        return made;
    }

private slots:
    void readsBackWhatTheRelaySends_data()
    {
        QTest::addColumn<LineDelivery>("sent");
        QTest::newRow("sent") << delivery(LineDelivery::State::Sent, "", 0, 0);
        QTest::newRow("waiting") << delivery(LineDelivery::State::Waiting, "unreachable", 1797586920, 4096);
        QTest::newRow("not queued, a reason over lines")
            << delivery(LineDelivery::State::NotQueued, "", 0, 209715200, "the outbox is full");
    }
    void readsBackWhatTheRelaySends()
    {
        QFETCH(LineDelivery, sent);
        const LineDelivery read = relay::protocol::parseDeliveryPayload(relay::protocol::deliveryPayload(sent));
        QVERIFY(read == sent);
    }

    void aReasonNeverBreaksTheMessage()
    {
        // The reason holds a line that looks like a field of its own. If its line break went
        // through unchanged, the parser could take since=5 for the time; instead each break comes
        // back as one space and the time stays 0.
        const LineDelivery sent = delivery(LineDelivery::State::NotQueued, "", 0, 0, "a\nsince=5\rb");
        const LineDelivery read = relay::protocol::parseDeliveryPayload(relay::protocol::deliveryPayload(sent));
        QCOMPARE(read.since, 0);
        QCOMPARE(QString::fromStdString(read.why), QStringLiteral("a since=5 b"));
    }

    void saysWhetherTheResultReachedTheLine_data()
    {
        QTest::addColumn<LineDelivery>("shown");
        QTest::addColumn<QString>("text");
        const QDateTime now(QDate(2026, 12, 18), QTime(11, 5), QTimeZone::utc());
        // Twenty-three minutes before the present moment of the test and on the same day, so the
        // sentence gives the time alone.
        const long long tenFortyTwo = QDateTime(QDate(2026, 12, 18), QTime(10, 42), QTimeZone::utc()).toSecsSinceEpoch();
        // Less than a day before the present moment but on another date: the calendar day, not the
        // hours passed, decides that the date is shown.
        const long long yesterday = QDateTime(QDate(2026, 12, 17), QTime(22, 7), QTimeZone::utc()).toSecsSinceEpoch();

        QTest::newRow("sent") << delivery(LineDelivery::State::Sent, "", 0, 0) << "Sent to the line.";
        QTest::newRow("unreachable since a time today")
            << delivery(LineDelivery::State::Waiting, "unreachable", tenFortyTwo, 0)
            << "Waiting to send to the line: broker unreachable since 10:42";
        QTest::newRow("since yesterday, with the day")
            << delivery(LineDelivery::State::Waiting, "unreachable", yesterday, 0)
            << "Waiting to send to the line: broker unreachable since 17/12/2026 22:07";
        QTest::newRow("credentials refused")
            << delivery(LineDelivery::State::Waiting, "credentials-refused", tenFortyTwo, 0)
            << "Waiting to send to the line: the broker refused the station's credentials since 10:42";
        // With a time of 0 the sentence ends after the problem; formatting the 0 would claim a
        // wait since 1970.
        QTest::newRow("connecting, no time yet") << delivery(LineDelivery::State::Waiting, "connecting", 0, 0)
                                                 << "Waiting to send to the line: connecting to the broker";
        QTest::newRow("not queued") << delivery(LineDelivery::State::NotQueued, "", 0, 0, "the outbox is full")
                                    << "Not sent to the line: the outbox is full";
        // The warning depends on the outbox size, not on the state, so it follows even a result
        // that was sent. This row and the next lie one byte to either side of the threshold; the
        // threshold itself is not pinned down.
        QTest::newRow("filling outbox")
            << delivery(LineDelivery::State::Sent, "", 0, relay::protocol::outboxWarningBytes + 1)
            << "Sent to the line. The results waiting for the line take 100 MB of the 200 MB they may; beyond that, "
               "results are no longer kept for the line.";
        QTest::newRow("just below the warning")
            << delivery(LineDelivery::State::Sent, "", 0, relay::protocol::outboxWarningBytes - 1)
            << "Sent to the line.";
    }
    void saysWhetherTheResultReachedTheLine()
    {
        QFETCH(LineDelivery, shown);
        // The expected texts need this locale's day-first date and 24-hour time, as in 17/12/2026
        // 22:07. The default applies to the whole process and stays set after the row.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        const QDateTime now(QDate(2026, 12, 18), QTime(11, 5), QTimeZone::utc());
        QString text = console::lineDeliveryText(shown, now);
        // Narrow no-break spaces before AM/PM in newer locale data.
        text.replace(QChar(0x202f), u' ');
        QTEST(text, "text");
    }
};

QTEST_GUILESS_MAIN(TestLineDelivery)
#include "test_linedelivery.moc"
