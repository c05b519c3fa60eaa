#pragma once

#include "serialportdetails.h"

#include <QList>

// The serial ports the kernel has registered, in the order it lists them, with what libserialport
// knows of each. Reads sysfs only and opens no device: opening a port can toggle its modem lines
// and reset whatever is attached.
QList<flashjob::SerialPortDetails> scanSerialPorts();
