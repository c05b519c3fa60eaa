#pragma once

#include "pathkind.h"

#include <QString>

namespace ports {

struct PortFacts
{
    using Kind = pathkind::PathKind;

    bool exists = false;
    bool accessible = false; // this user may read and write it
    QString group;           // the group that owns the device
    QString heldBy;          // "minicom (pid 1234)" when another program has it open
    Kind kind = Kind::Device; // what the path is, after following links, when it exists
};

// What can be learnt of a serial port without opening it: whether it exists and is a device at
// all, whether this user may open it, which group owns it, and which other program holds it open.
PortFacts portFacts(const QString &portName);

} // namespace ports
