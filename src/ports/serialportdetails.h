#pragma once

#include <QString>

namespace ports {

// A serial port as the port list shows it: the name the tool takes on its command line, and what
// is known of the device behind it (empty where nothing is).
struct SerialPortDetails
{
    QString name;
    QString description;
    QString manufacturer;
    QString usbVidPid;
    QString serialNumber;
};

// One line per known detail, for the port's tooltip in the list.
QString portToolTip(const SerialPortDetails &port);

} // namespace ports
