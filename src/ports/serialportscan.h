#pragma once

#include "serialportdetails.h"

#include <QByteArray>
#include <QList>

// The serial ports the kernel has registered, in the order it lists them, with what sysfs tells
// of the USB device behind each. Reads sysfs under sysfsRoot only and opens no device: opening a
// port can toggle its modem lines and reset whatever is attached.
QList<ports::SerialPortDetails> scanSerialPorts(const QByteArray &sysfsRoot = QByteArrayLiteral("/sys"));
