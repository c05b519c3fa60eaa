/*
 * Turns pairs of time and percentage into a smoothed rate, and that rate into a time left and the
 * text shown for both. addSample() keeps a short window of samples and updates the rate from it;
 * percentPerSecond() and remainingMs() read what it left, and timeLeftLine() words their results
 * through rateText() and durationText().
 */
#include "timeleft.h"

#include <QCoreApplication>

#include <algorithm>

namespace console {

namespace {

// The span the rate is measured over, the least span worth measuring, and how quickly the shown
// rate follows a new measurement.
constexpr qint64 windowMs = 5000;
constexpr qint64 minimumSpanMs = 1000;
constexpr double smoothingMs = 2000;

} // namespace

void TimeLeft::addSample(qint64 elapsedMs, double percent)
{
    // Samples and rate are dropped together: remainingMs() reads the last sample whenever a rate
    // is set.
    if (!m_recent.empty() && percent < m_recent.back().percent) {
        m_recent.clear();
        m_percentPerMs.reset();
    }
    const qint64 sinceLast = m_recent.empty() ? 0 : elapsedMs - m_recent.back().ms;
    m_recent.push_back({elapsedMs, percent});
    // The front goes while the sample after it is itself 5000 ms old, so the window does not
    // shrink below its span. Samples at 0, 3000, 5500 and 8000 ms lose the one at 0 and measure
    // from 3000.
    while (m_recent.size() > 2 && elapsedMs - m_recent[1].ms >= windowMs)
        m_recent.pop_front();

    const Sample &first = m_recent.front();
    const qint64 span = elapsedMs - first.ms;
    if (span < minimumSpanMs)
        return;
    const double measured = (percent - first.percent) / double(span);
    // A sample 500 ms after the last moves the rate 500 / 2000, a quarter of the way, to the new
    // measurement; one at the same millisecond does not move it, and after 2000 ms or more the
    // measurement is taken whole.
    if (!m_percentPerMs)
        m_percentPerMs = measured;
    else
        *m_percentPerMs += (measured - *m_percentPerMs) * std::min(1.0, sinceLast / smoothingMs);
}

std::optional<double> TimeLeft::percentPerSecond() const
{
    if (!m_percentPerMs)
        return std::nullopt;
    return *m_percentPerMs * 1000;
}

std::optional<qint64> TimeLeft::remainingMs(qint64 nowMs) const
{
    if (!m_percentPerMs)
        return std::nullopt;
    const Sample &last = m_recent.back();
    if (last.percent >= 100)
        return 0;
    if (*m_percentPerMs <= 0)
        return std::nullopt;
    // At 40 % and 0.005 % per ms, 60 / 0.005 gives 12000 ms; asked 3000 ms after that report, the
    // answer is 9000.
    const double atLastReport = (100 - last.percent) / *m_percentPerMs;
    return std::max<qint64>(0, qint64(atLastReport) - std::max<qint64>(0, nowMs - last.ms));
}

QString rateText(double bytesPerSecond)
{
    if (bytesPerSecond < 1024)
        return QCoreApplication::translate("TimeLeft", "%1 B/s").arg(qRound(bytesPerSecond));
    return QCoreApplication::translate("TimeLeft", "%1 KiB/s").arg(bytesPerSecond / 1024, 0, 'f', 1);
}

QString timeLeftLine(std::optional<double> percentPerSecond, std::optional<qint64> imageSize,
                     std::optional<qint64> remainingMs)
{
    if (!percentPerSecond || !remainingMs)
        return {};
    const QString rate = imageSize && *imageSize > 0
                             ? rateText(*percentPerSecond * *imageSize / 100)
                             : QCoreApplication::translate("TimeLeft", "%1 %/s").arg(*percentPerSecond, 0, 'f', 2);
    // Whole seconds, rounded up: a tenth that changes ten times a second is noise to the reader.
    const qint64 seconds = (*remainingMs + 999) / 1000;
    // 59001 ms rounds up to 60 s and so reads "1 min 00 s".
    const QString left = seconds < 60 ? QCoreApplication::translate("TimeLeft", "%1 s").arg(seconds)
                                      : durationText(seconds * 1000);
    return QCoreApplication::translate("TimeLeft", "%1, %2 left").arg(rate, left);
}

QString durationText(qint64 elapsedMs)
{
    if (elapsedMs < 60000)
        return QCoreApplication::translate("TimeLeft", "%1 s").arg(elapsedMs / 1000.0, 0, 'f', 1);
    // Rounded before the split, so the seconds cannot show as 60: 119600 ms becomes 120 s, "2 min
    // 00 s".
    const qint64 seconds = (elapsedMs + 500) / 1000;
    return QCoreApplication::translate("TimeLeft", "%1 min %2 s")
        .arg(seconds / 60)
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace console
