#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A sysfs tree in a temporary folder, laid out as the kernel lays out /sys for tty devices.
class SysfsFixture
{
public:
    bool isValid() const { return m_root.isValid() && m_ok; }
    QByteArray root() const { return QFile::encodeName(m_root.path()); }

    // A tty whose device folder is devicePath (under devices/); its class entry links there.
    void addTty(const QString &devicePath, const QString &name, const QByteArray &type = {})
    {
        const QString folder = QStringLiteral("devices/%1/tty/%2").arg(devicePath, name);
        mkpath(folder);
        if (!type.isEmpty())
            write(folder + QStringLiteral("/type"), type);
        // The device link points from the tty folder up to the device that owns it.
        if (!devicePath.contains(QStringLiteral("virtual")))
            link(QStringLiteral("../../../%1").arg(devicePath.section(QLatin1Char('/'), -1)), folder + QStringLiteral("/device"));
        mkpath(QStringLiteral("class/tty"));
        link(QStringLiteral("../../") + folder, QStringLiteral("class/tty/") + name);
    }

    // The USB device folder with its descriptor strings.
    void addUsbDevice(const QString &devicePath, const QByteArray &vendor, const QByteArray &product,
                      const QByteArray &manufacturer, const QByteArray &productName, const QByteArray &serial)
    {
        mkpath(QStringLiteral("devices/") + devicePath);
        const QString at = QStringLiteral("devices/") + devicePath + QLatin1Char('/');
        write(at + QStringLiteral("idVendor"), vendor + '\n');
        write(at + QStringLiteral("idProduct"), product + '\n');
        write(at + QStringLiteral("manufacturer"), manufacturer + '\n');
        write(at + QStringLiteral("product"), productName + '\n');
        if (!serial.isEmpty())
            write(at + QStringLiteral("serial"), serial + '\n');
    }

    // An entry in the tty class that is a plain file, not a link to a device.
    void addPlainClassEntry(const QString &name)
    {
        mkpath(QStringLiteral("class/tty"));
        write(QStringLiteral("class/tty/") + name, "\n");
    }

private:
    void mkpath(const QString &relative) { m_ok &= QDir(m_root.path()).mkpath(relative); }
    void write(const QString &relative, const QByteArray &content)
    {
        QFile file(m_root.filePath(relative));
        m_ok &= file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }
    void link(const QString &target, const QString &relative)
    {
        m_ok &= QFile::link(target, m_root.filePath(relative));
    }

    QTemporaryDir m_root;
    bool m_ok = true;
};
