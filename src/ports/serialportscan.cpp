#include "serialportscan.h"

#include "sysfsattribute.h"
#include "usbfacts.h"

#include <dirent.h>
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

// The 8250 driver registers a fixed number of ports whether or not the hardware exists; sysfs
// reports type 0 (unknown) for those that do not.
bool isPhantom8250(const QByteArray &entryPath, const QByteArray &target)
{
    return target.contains("/serial8250") && usbfacts::sysfsAttribute((entryPath + "/type").toStdString()) == "0";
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
        ports << ports::serialPortDetails(QStringLiteral("/dev/") + QString::fromLocal8Bit(entry->d_name),
                                          usbfacts::usbFactsOfTty(entry->d_name, sysfsRoot.toStdString()));
    }
    closedir(folder);
    return ports;
}
