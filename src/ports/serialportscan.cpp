#include "serialportscan.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

// Plain system calls: this runs on the GUI thread each time the port box is entered, and QDir and
// QFileInfo resolve far more than a link target.
namespace {

QByteArray linkTarget(const QByteArray &path)
{
    char target[4096];
    const ssize_t length = readlink(path.constData(), target, sizeof target);
    return length > 0 ? QByteArray(target, int(length)) : QByteArray();
}

// A small sysfs attribute without its trailing newline; empty when there is none.
QByteArray attribute(const QByteArray &path)
{
    const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    char value[256];
    const ssize_t length = read(fd, value, sizeof value);
    close(fd);
    return length > 0 ? QByteArray(value, int(length)).trimmed() : QByteArray();
}

// The 8250 driver registers a fixed number of ports whether or not the hardware exists; sysfs
// reports type 0 (unknown) for those that do not.
bool isPhantom8250(const QByteArray &entryPath, const QByteArray &target)
{
    return target.contains("/serial8250") && attribute(entryPath + "/type") == "0";
}

// USB facts live in the first folder above the port's device that has an idVendor.
void addUsbDetails(const QByteArray &entryPath, const QByteArray &sysfsRoot, ports::SerialPortDetails &details)
{
    char resolved[PATH_MAX];
    if (!realpath((entryPath + "/device").constData(), resolved))
        return;
    char resolvedRoot[PATH_MAX];
    if (!realpath(sysfsRoot.constData(), resolvedRoot))
        return;
    const QByteArray root(resolvedRoot);
    for (QByteArray folder(resolved); folder.startsWith(root) && folder.size() > root.size();
         folder.truncate(folder.lastIndexOf('/'))) {
        const QByteArray vendor = attribute(folder + "/idVendor");
        if (vendor.isEmpty())
            continue;
        details.description = QString::fromUtf8(attribute(folder + "/product"));
        details.manufacturer = QString::fromUtf8(attribute(folder + "/manufacturer"));
        details.serialNumber = QString::fromUtf8(attribute(folder + "/serial"));
        details.usbVidPid = QString::fromLatin1(vendor + ':' + attribute(folder + "/idProduct"));
        details.usbLocation = QString::fromLatin1(folder.mid(folder.lastIndexOf('/') + 1));
        return;
    }
}

} // namespace

QList<ports::SerialPortDetails> scanSerialPorts(const QByteArray &sysfsRoot)
{
    QList<ports::SerialPortDetails> ports;
    const QByteArray ttyClass = sysfsRoot + "/class/tty/";
    DIR *folder = opendir(ttyClass.constData());
    if (!folder)
        return ports;
    while (const dirent *entry = readdir(folder)) {
        const QByteArray entryPath = ttyClass + entry->d_name;
        // Consoles, pseudo-terminals and other virtual terminals have no device behind them.
        const QByteArray target = linkTarget(entryPath);
        if (target.isEmpty() || target.contains("/virtual/") || isPhantom8250(entryPath, target))
            continue;
        ports::SerialPortDetails details;
        details.name = QStringLiteral("/dev/") + QString::fromLocal8Bit(entry->d_name);
        addUsbDetails(entryPath, sysfsRoot, details);
        ports << details;
    }
    closedir(folder);
    return ports;
}
