/*
 * Fills a port's details from USB facts and words them for the port list. serialPortDetails does
 * the filling; portLabel and portToolTip only read the result and leave out what is empty.
 */
#include "serialportdetails.h"

#include "usbfacts.h"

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
        // A port with nothing known gets an empty tooltip, not a column of bare labels.
        if (!value.isEmpty())
            lines << label + QStringLiteral(": ") + value;
    }
    return lines.join(QLatin1Char('\n'));
}

QString portLabel(const SerialPortDetails &port)
{
    // The fullest form is tested first, so the later branches know that one part is missing.
    // Passing all three strings to one arg call keeps a "%3" inside a description from being taken
    // for a placeholder.
    if (!port.description.isEmpty() && !port.usbLocation.isEmpty())
        return QCoreApplication::translate("SerialPortDetails", "%1 \u2014 %2 at USB %3")
            .arg(port.name, port.description, port.usbLocation);
    if (!port.usbLocation.isEmpty())
        return QCoreApplication::translate("SerialPortDetails", "%1 \u2014 USB %2").arg(port.name, port.usbLocation);
    if (!port.description.isEmpty())
        return QCoreApplication::translate("SerialPortDetails", "%1 \u2014 %2").arg(port.name, port.description);
    return port.name;
}

SerialPortDetails serialPortDetails(const QString &name, const usbfacts::UsbFacts &usb)
{
    SerialPortDetails details;
    details.name = name;
    details.description = QString::fromStdString(usb.product);
    details.manufacturer = QString::fromStdString(usb.manufacturer);
    details.serialNumber = QString::fromStdString(usb.serialNumber);
    // 0403 and 6001 become "0403:6001"; without a vendor the field stays empty, since a lone ":"
    // would count as a known detail.
    if (!usb.vendorId.empty())
        details.usbVidPid = QString::fromStdString(usb.vendorId + ':' + usb.productId);
    details.usbLocation = QString::fromStdString(usb.location);
    return details;
}

} // namespace ports
