/*
 * Puts the tool's reported facts into the words shown beside a verdict. factsLine joins two
 * independently built parts, the chip's and the outcome's, and the chip's is empty when no device
 * ID was reported. The outcome depends on whether the run failed, whether the tool reported being
 * done, and which counts it printed. The functions here keep no state: each works from the facts
 * it is handed.
 */
#include "factsline.h"

#include "consoletext.h"
#include "pluralcount.h"
#include "timeleft.h"

#include <QCoreApplication>
#include <QStringList>

namespace console {

namespace {

// The tool's words as it printed them; the relay passes them on as bytes.
QString text(const std::string &printed)
{
    return QString::fromUtf8(printed.data(), qsizetype(printed.size()));
}

// A device name without an ID gives no sentence, since both wordings need the ID.
QString chipText(const relay::protocol::ToolFacts &facts)
{
    if (facts.deviceName && facts.deviceId)
        return QCoreApplication::translate("FactsLine", "Chip %1, device ID %2.")
            .arg(text(*facts.deviceName), text(*facts.deviceId));
    if (facts.deviceId)
        return QCoreApplication::translate("FactsLine", "Chip with device ID %1.").arg(text(*facts.deviceId));
    return {};
}

// "19712 of 65536 bytes written and verified", the "of" part only where it says something.
QString bytesText(const relay::protocol::ToolFacts &facts)
{
    // A missing count reads as 0. With 65536 reached of 65536 the "of" form is skipped; with 19712
    // of 65536 it is used.
    const qint64 reached = facts.bytesReached.value_or(0);
    if (facts.imageSize && *facts.imageSize != reached)
        return (facts.verified ? QCoreApplication::translate("FactsLine", "%1 of %2 bytes written and verified")
                               : QCoreApplication::translate("FactsLine", "%1 of %2 bytes written"))
            .arg(reached)
            .arg(*facts.imageSize);
    return facts.verified
        ? QCoreApplication::translate("FactsLine", "%n bytes written and verified", nullptr, pluralCount(reached))
        : QCoreApplication::translate("FactsLine", "%n bytes written", nullptr, pluralCount(reached));
}

QString outcomeText(const relay::protocol::ToolFacts &facts, bool failed, qint64 elapsedMs)
{
    const QString duration = durationText(elapsedMs);
    if (!failed && facts.done) {
        // The time check keeps the division from dividing by zero. The 1000.0 turns milliseconds
        // into a rate per second in floating point: 19712 bytes in 2000 ms give 9856.
        if (facts.bytesReached && *facts.bytesReached > 0 && elapsedMs > 0)
            return QCoreApplication::translate("FactsLine", "%1 in %2, %3.")
                .arg(bytesText(facts), duration, rateText(*facts.bytesReached * 1000.0 / elapsedMs));
        return QCoreApplication::translate("FactsLine", "%1 in %2.").arg(bytesText(facts), duration);
    }
    if (failed && facts.reachedAddress && facts.percent)
        return QCoreApplication::translate("FactsLine", "Stopped at address %1 (%2%) after %3: %4.")
            .arg(text(*facts.reachedAddress))
            .arg(*facts.percent, 0, 'f', 2)
            .arg(duration, bytesText(facts));
    if (failed)
        return QCoreApplication::translate("FactsLine", "Stopped after %1, before any write was reported.")
            .arg(duration);
    // Reached when the run did not fail but the tool never reported being done.
    return QCoreApplication::translate("FactsLine", "Ended after %1.").arg(duration);
}

} // namespace

QString factsLine(const relay::protocol::ToolFacts &facts, bool failed, qint64 elapsedMs)
{
    return sentencesInARow(chipText(facts), outcomeText(facts, failed, elapsedMs));
}

} // namespace console
