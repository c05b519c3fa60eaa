#include "serialportdetails.h"

#include <QCoreApplication>
#include <QStringList>

namespace ports {

QString portToolTip(const SerialPortDetails &port)
{
    const QList<QPair<QString, QString>> details{
        {QCoreApplication::translate("SerialPortDetails", "Description"), port.description},
        {QCoreApplication::translate("SerialPortDetails", "Manufacturer"), port.manufacturer},
        {QCoreApplication::translate("SerialPortDetails", "USB VID:PID"), port.usbVidPid},
        {QCoreApplication::translate("SerialPortDetails", "Serial number"), port.serialNumber},
    };
    QStringList lines;
    for (const auto &[label, value] : details) {
        if (!value.isEmpty())
            lines << label + QStringLiteral(": ") + value;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace ports
