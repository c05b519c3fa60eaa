#pragma once

#include "diagnosis.h"

namespace console {

// What can be learnt of a serial port without opening it: whether it exists and is a device at
// all, whether this user may open it, which group owns it, and which other program holds it open.
PortFacts portFacts(const QString &portName);

} // namespace console
