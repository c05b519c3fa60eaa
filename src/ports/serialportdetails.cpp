#include "serialportdetails.h"

#include <QCoreApplication>
#include <QRegularExpression>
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

QString portLabel(const SerialPortDetails &port)
{
    if (!port.description.isEmpty() && !port.usbLocation.isEmpty())
        return QCoreApplication::translate("SerialPortDetails", "%1 \u2014 %2 at USB %3")
            .arg(port.name, port.description, port.usbLocation);
    if (!port.usbLocation.isEmpty())
        return QCoreApplication::translate("SerialPortDetails", "%1 \u2014 USB %2").arg(port.name, port.usbLocation);
    if (!port.description.isEmpty())
        return QCoreApplication::translate("SerialPortDetails", "%1 \u2014 %2").arg(port.name, port.description);
    return port.name;
}

QString usbLocationInDevicePath(const QByteArray &devicePath)
{
    // A USB device's folder is named by its bus and the hub ports down to it, "1-1.2"; its
    // interfaces add ":1.0", and root hubs are "usb1".
    static const QRegularExpression usbDevice(QStringLiteral("^\\d+-\\d+(\\.\\d+)*$"));
    QString location;
    for (const QByteArray &folder : devicePath.split('/')) {
        const QString name = QString::fromLatin1(folder);
        if (usbDevice.match(name).hasMatch())
            location = name;
    }
    return location;
}

} // namespace ports
