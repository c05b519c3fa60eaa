#include "serialportscan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libserialport.h>

namespace {

const QString ttyClass = QStringLiteral("/sys/class/tty");

// The 8250 driver registers a fixed number of ports whether or not the hardware exists; sysfs
// reports type 0 (unknown) for those that do not.
bool isPhantom8250(const QString &entry, const QString &target)
{
    if (!target.contains(QStringLiteral("/serial8250")))
        return false;
    QFile type(ttyClass + QLatin1Char('/') + entry + QStringLiteral("/type"));
    return type.open(QIODevice::ReadOnly) && type.readAll().trimmed() == "0";
}

void addLibserialportDetails(flashjob::SerialPortDetails &details)
{
    sp_port *port = nullptr;
    if (sp_get_port_by_name(details.name.toLocal8Bit().constData(), &port) != SP_OK)
        return;
    details.description = QString::fromUtf8(sp_get_port_description(port));
    if (sp_get_port_transport(port) == SP_TRANSPORT_USB) {
        details.manufacturer = QString::fromUtf8(sp_get_port_usb_manufacturer(port));
        details.serialNumber = QString::fromUtf8(sp_get_port_usb_serial(port));
        int vid = 0;
        int pid = 0;
        if (sp_get_port_usb_vid_pid(port, &vid, &pid) == SP_OK)
            details.usbVidPid = QStringLiteral("%1:%2").arg(vid, 4, 16, QLatin1Char('0')).arg(pid, 4, 16, QLatin1Char('0'));
    }
    sp_free_port(port);
}

} // namespace

QList<flashjob::SerialPortDetails> scanSerialPorts()
{
    QList<flashjob::SerialPortDetails> ports;
    const QStringList entries = QDir(ttyClass).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &entry : entries) {
        // Consoles, pseudo-terminals and other virtual terminals have no device behind them.
        const QString target = QFileInfo(ttyClass + QLatin1Char('/') + entry).symLinkTarget();
        if (target.contains(QStringLiteral("/virtual/")) || isPhantom8250(entry, target))
            continue;
        flashjob::SerialPortDetails details;
        details.name = QStringLiteral("/dev/") + entry;
        addLibserialportDetails(details);
        ports << details;
    }
    return ports;
}
