/*
 * Passes Qt text to the runlog parser as UTF-8 and copies its findings back into Qt types. The
 * parsing rules live in runlog, and a fact it leaves unset stays unset here.
 */
#include "runfacts.h"

#include "toolfacts.h"

namespace console {

namespace {

// An unset text stays unset rather than becoming an empty string, so callers can tell the two
// apart.
std::optional<QString> fromUtf8(const std::optional<std::string> &text)
{
    return text ? std::optional<QString>(QString::fromStdString(*text)) : std::nullopt;
}

} // namespace

RunFacts readRunFacts(QStringView output)
{
    const runlog::ToolFacts read = runlog::readToolFacts(output.toUtf8().toStdString());
    RunFacts facts;
    facts.deviceId = fromUtf8(read.deviceId);
    facts.deviceName = fromUtf8(read.deviceName);
    facts.imageSize = read.imageSize;
    facts.flashSize = read.flashSize;
    facts.reachedAddress = fromUtf8(read.reachedAddress);
    facts.bytesReached = read.bytesReached;
    facts.percent = read.percent;
    facts.verified = read.verified;
    facts.done = read.done;
    return facts;
}

std::optional<double> lastProgress(QStringView text)
{
    return runlog::lastProgress(text.toUtf8().toStdString());
}

} // namespace console
