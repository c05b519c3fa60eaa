/*
 * Joins up to three parts with en dashes: the port, the current or last run's state, and the
 * counts from the second ended run on.
 */
#include "consoletitle.h"

#include <QCoreApplication>
#include <QStringList>

namespace console {

QString consoleTitle(const QString &port, bool running, std::optional<double> percent, const RunHistory &history)
{
    QStringList parts{port.isEmpty() ? QStringLiteral("stm32flash") : port};
    // The fraction is dropped: 99.9 shows as 99%.
    if (running)
        parts << (percent ? QCoreApplication::translate("ConsoleTitle", "%1%").arg(int(*percent))
                          : QCoreApplication::translate("ConsoleTitle", "starting"));
    else if (history.size() > 0)
        parts << history.cell(history.size() - 1, RunHistory::Outcome);
    if (history.size() > 1)
        parts << history.countText();
    return parts.join(QStringLiteral(" \u2013 "));
}

} // namespace console
