/*
 * Turns a delivery state into a translated sentence. The state picks the wording, why() supplies
 * the reason while waiting, and a warning about the outbox is added last, from its size alone.
 * Nothing is kept between calls; the caller passes in the current time.
 */
#include "linedeliverytext.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTimeZone>

namespace console {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ConsoleWindow", text);
}

// Any problem not matched here, an empty one included, reads as still connecting.
QString why(const std::string &problem)
{
    if (problem == "unreachable")
        return tr("broker unreachable");
    if (problem == "credentials-refused")
        return tr("the broker refused the station's credentials");
    if (problem == "certificate-refused")
        return tr("the broker's certificate is not signed by the station's CA");
    if (problem == "credentials-unusable")
        return tr("the station's credentials file cannot be used");
    if (problem == "sending")
        return tr("sending to the broker");
    return tr("connecting to the broker");
}

} // namespace

QString lineDeliveryText(const relay::protocol::LineDelivery &delivery, const QDateTime &now)
{
    using State = relay::protocol::LineDelivery::State;
    QString text;
    switch (delivery.state) {
    case State::Sent:
        text = tr("Sent to the line.");
        break;
    case State::NotQueued:
        text = tr("Not sent to the line: %1").arg(QString::fromStdString(delivery.why));
        break;
    case State::Waiting:
        // Without a positive start time the sentence leaves out "since", rather than showing a
        // moment in 1970.
        if (delivery.since <= 0) {
            text = tr("Waiting to send to the line: %1").arg(why(delivery.problem));
            break;
        }
        // Taking the zone from now lets the two dates be compared: 23:50 seen at 00:10 is another
        // day, so the date is shown too.
        const QDateTime since = QDateTime::fromSecsSinceEpoch(delivery.since, now.timeZone());
        const QLocale locale;
        const QString when = since.date() == now.date()
            ? locale.toString(since.time(), QLocale::ShortFormat)
            : locale.toString(since, QLocale::ShortFormat);
        text = tr("Waiting to send to the line: %1 since %2").arg(why(delivery.problem), when);
        break;
    }
    // Checked outside the switch, so that the warning can follow any state, "Sent" included.
    if (delivery.outboxBytes >= relay::protocol::outboxWarningBytes) {
        // Whole-number division rounds down: 3670016 bytes, three and a half of these units, show
        // as 3.
        constexpr long long mebibyte = 1024 * 1024;
        text += u' '
            + tr("The results waiting for the line take %1 MB of the %2 MB they may; beyond that, results are no "
                 "longer kept for the line.")
                  .arg(delivery.outboxBytes / mebibyte)
                  .arg(relay::protocol::outboxCapacityBytes / mebibyte);
    }
    return text;
}

} // namespace console
