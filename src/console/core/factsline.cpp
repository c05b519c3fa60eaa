#include "factsline.h"

#include "timeleft.h"

#include <QStringList>

namespace console {

namespace {

QString chipText(const RunFacts &facts)
{
    if (facts.deviceName && facts.deviceId)
        return QStringLiteral("Chip %1, device ID %2.").arg(*facts.deviceName, *facts.deviceId);
    if (facts.deviceId)
        return QStringLiteral("Chip with device ID %1.").arg(*facts.deviceId);
    return {};
}

// "19712 of 65536 bytes written and verified", the "of" part only where it says something.
QString bytesText(const RunFacts &facts)
{
    const qint64 reached = facts.bytesReached.value_or(0);
    const QString amount = facts.imageSize && *facts.imageSize != reached
                               ? QStringLiteral("%1 of %2 bytes").arg(reached).arg(*facts.imageSize)
                               : QStringLiteral("%1 %2").arg(reached).arg(reached == 1 ? u"byte" : u"bytes");
    return amount + (facts.verified ? QStringLiteral(" written and verified") : QStringLiteral(" written"));
}

QString outcomeText(const RunFacts &facts, bool failed, qint64 elapsedMs)
{
    const QString duration = durationText(elapsedMs);
    if (!failed && facts.done) {
        QString text = bytesText(facts) + QStringLiteral(" in ") + duration;
        if (facts.bytesReached && *facts.bytesReached > 0 && elapsedMs > 0)
            text += QStringLiteral(", ") + rateText(*facts.bytesReached * 1000.0 / elapsedMs);
        return text + u'.';
    }
    if (failed && facts.reachedAddress && facts.percent)
        return QStringLiteral("Stopped at address %1 (%2%) after %3: %4.")
            .arg(*facts.reachedAddress)
            .arg(*facts.percent, 0, 'f', 2)
            .arg(duration, bytesText(facts));
    if (failed)
        return QStringLiteral("Stopped after %1, before any write was reported.").arg(duration);
    return QStringLiteral("Ended after %1.").arg(duration);
}

} // namespace

QString factsLine(const RunFacts &facts, bool failed, qint64 elapsedMs)
{
    const QString chip = chipText(facts);
    const QString outcome = outcomeText(facts, failed, elapsedMs);
    return chip.isEmpty() ? outcome : chip + u' ' + outcome;
}

} // namespace console
