#pragma once

#include "pathkind.h"

#include <QString>
#include <QStringList>

namespace ports {

struct PortFacts
{
    using Kind = pathkind::PathKind;

    bool exists = false;
    bool accessible = false; // this user may read and write it
    QString group;           // the group that owns the device
    QString owner;           // the user that owns the device
    // The device's group may read and write it: joining the group gives access.
    bool groupMayReadWrite = false;
    // "0403:6001": the USB adapter behind the port; empty where the port is not on USB.
    QString usbVidPid;
    QString heldBy;          // "minicom (pid 1234)" when another program has it open
    Kind kind = Kind::Device; // what the path is, after following links, when it exists
    // The user is listed as a member of the port's group, though this login does not have the
    // group yet: it was joined after logging in.
    bool groupJoinedSinceLogin = false;
    // The pid of the Quellart console whose tool holds the port; 0 when none does.
    qint64 heldByConsole = 0;
    bool brlttyInstalled = false;
    bool modemManagerRunning = false;
    // A plugged-in USB serial adapter that brltty claims as a braille display: "CH340", "CP210x".
    QString adapterBrlttyTakes;
};

// What can be learnt of a serial port without opening it: whether it exists and is a device at
// all, whether this user may open it, which group owns it, which other program holds it open, and
// which services on the machine take such ports.
PortFacts portFacts(const QString &portName);

// Whether the group file (as /etc/group) lists the user as a member of the group.
bool listedInGroup(const QString &groupFilePath, const QString &group, const QString &user);

// Which adapter of those brltty claims is among the USB devices under the folder (as
// /sys/bus/usb/devices), by its vendor and product ID; empty when none is.
QString adapterBrlttyTakes(const QString &usbDevicesPath);

} // namespace ports
