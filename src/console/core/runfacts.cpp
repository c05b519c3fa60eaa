#include "runfacts.h"

#include <QRegularExpression>
#include <QtNumeric>

namespace console {

namespace {

// stm32flash writes from the start of flash, which every STM32 has at this address.
constexpr qint64 flashStart = 0x08000000;

// None when the amount does not fit in 64 bits, which no real chip's flash comes near.
std::optional<qint64> inBytes(qint64 amount, QStringView unit)
{
    const qint64 unitSize = unit == u"MiB" ? 1024 * 1024 : unit == u"KiB" ? 1024 : 1;
    qint64 bytes = 0;
    if (qMulOverflow(amount, unitSize, &bytes))
        return std::nullopt;
    return bytes;
}

// A progress report's percentage, "(45.67%)"; the number is the first capture.
const QString percentPattern = QStringLiteral("\\((\\d+(?:\\.\\d+)?)%\\)");

} // namespace

RunFacts readRunFacts(QStringView output)
{
    static const QRegularExpression device(QStringLiteral("^Device ID\\s*:\\s*(0x[0-9a-fA-F]+)(?:\\s*\\((.*)\\))?\\s*$"));
    static const QRegularExpression size(QStringLiteral("^Size\\s*:\\s*(\\d+)\\s*$"));
    static const QRegularExpression flash(QStringLiteral("^- Flash\\s*:\\s*Up to (\\d+)\\s*(KiB|MiB|b)\\b"));
    static const QRegularExpression progress(QStringLiteral("^Wrote (and verified )?address (0x[0-9a-fA-F]+) ")
                                             + percentPattern + QStringLiteral("\\s*(Done\\.)?"));
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));

    RunFacts facts;
    bool writing = false;
    for (const QStringView line : output.split(lineBreaks, Qt::SkipEmptyParts)) {
        if (QRegularExpressionMatch match = progress.match(line); match.hasMatch()) {
            writing = true;
            facts.verified = match.hasCaptured(1);
            facts.reachedAddress = match.captured(2);
            facts.bytesReached = match.captured(2).toLongLong(nullptr, 16) - flashStart;
            facts.percent = match.captured(3).toDouble();
            facts.done = match.hasCaptured(4);
        } else if (line == u"Erasing memory") {
            writing = true;
        } else if (line == u"Done.") {
            facts.done = writing;
        } else if (match = device.match(line); match.hasMatch()) {
            facts.deviceId = match.captured(1);
            if (match.hasCaptured(2))
                facts.deviceName = match.captured(2);
        } else if (match = size.match(line); match.hasMatch()) {
            facts.imageSize = match.captured(1).toLongLong();
        } else if (match = flash.match(line); match.hasMatch()) {
            facts.flashSize = inBytes(match.captured(1).toLongLong(), match.capturedView(2));
        }
    }
    return facts;
}

std::optional<double> lastProgress(QStringView text)
{
    static const QRegularExpression percent(percentPattern);
    std::optional<double> last;
    for (QRegularExpressionMatchIterator matches = percent.globalMatch(text); matches.hasNext();)
        last = matches.next().capturedView(1).toDouble();
    return last;
}

} // namespace console
