#include "serialportscan.h"

#include <QByteArray>

#include <dirent.h>
#include <fcntl.h>
#include <libserialport.h>
#include <unistd.h>

// Plain system calls: this runs on the GUI thread each time the port box is entered, and QDir and
// QFileInfo resolve far more than a link target.
namespace {

const QByteArray ttyClass = QByteArrayLiteral("/sys/class/tty/");

QByteArray linkTarget(const QByteArray &path)
{
    char target[4096];
    const ssize_t length = readlink(path.constData(), target, sizeof target);
    return length > 0 ? QByteArray(target, int(length)) : QByteArray();
}

// The 8250 driver registers a fixed number of ports whether or not the hardware exists; sysfs
// reports type 0 (unknown) for those that do not.
bool isPhantom8250(const QByteArray &entryPath, const QByteArray &target)
{
    if (!target.contains("/serial8250"))
        return false;
    const int fd = open((entryPath + "/type").constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char type[16] = {};
    const ssize_t length = read(fd, type, sizeof type - 1);
    close(fd);
    return length > 0 && QByteArray(type, int(length)).trimmed() == "0";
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
    DIR *folder = opendir(ttyClass.constData());
    if (!folder)
        return ports;
    while (const dirent *entry = readdir(folder)) {
        const QByteArray entryPath = ttyClass + entry->d_name;
        // Consoles, pseudo-terminals and other virtual terminals have no device behind them.
        const QByteArray target = linkTarget(entryPath);
        if (target.isEmpty() || target.contains("/virtual/") || isPhantom8250(entryPath, target))
            continue;
        flashjob::SerialPortDetails details;
        details.name = QStringLiteral("/dev/") + QString::fromLocal8Bit(entry->d_name);
        addLibserialportDetails(details);
        ports << details;
    }
    closedir(folder);
    return ports;
}
