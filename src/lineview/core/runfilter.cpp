#include "runfilter.h"

#include <QTimeZone>

namespace {

constexpr int shiftHours = 8;
constexpr int firstShiftHour = 6;

} // namespace

TimeRange today(const QDateTime &now)
{
    const QDate day = now.date();
    return {QDateTime(day, QTime(0, 0), now.timeZone()), QDateTime(day.addDays(1), QTime(0, 0), now.timeZone())};
}

TimeRange thisShift(const QDateTime &now)
{
    // Hours since the first shift began, on the day the shift now began.
    QDate day = now.date();
    int hour = now.time().hour() - firstShiftHour;
    if (hour < 0) {
        day = day.addDays(-1);
        hour += 24;
    }
    const int startHour = firstShiftHour + hour / shiftHours * shiftHours;
    // In wall-clock hours, so that the night shift still ends at 06:00 on the night the clocks change.
    const int endHour = startHour + shiftHours;
    return {QDateTime(day, QTime(startHour, 0), now.timeZone()),
            QDateTime(day.addDays(endHour / 24), QTime(endHour % 24, 0), now.timeZone())};
}

RunSelector::RunSelector(const RunFilter &filter)
    : m_filter(filter), m_fromMs(filter.from.toMSecsSinceEpoch()), m_toMs(filter.to.toMSecsSinceEpoch())
{
}

bool RunSelector::keeps(const LineRun &run) const
{
    if (!run.started.isValid())
        return false;
    const qint64 started = run.started.toMSecsSinceEpoch();
    if (started < m_fromMs || started >= m_toMs)
        return false;
    if (!m_filter.firmware.isEmpty()
        && (run.firmware != m_filter.firmware || run.firmwareSha256 != m_filter.firmwareSha256))
        return false;
    return m_filter.station.isEmpty() || run.station == m_filter.station;
}
