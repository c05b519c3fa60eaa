#include "serialportdetails.h"

#include <QStringList>

namespace ports {

QString portToolTip(const SerialPortDetails &port)
{
    const QList<QPair<QString, QString>> details{
        {QStringLiteral("Description"), port.description},
        {QStringLiteral("Manufacturer"), port.manufacturer},
        {QStringLiteral("USB VID:PID"), port.usbVidPid},
        {QStringLiteral("Serial number"), port.serialNumber},
    };
    QStringList lines;
    for (const auto &[label, value] : details) {
        if (!value.isEmpty())
            lines << label + QStringLiteral(": ") + value;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace ports
