#include "portevents.h"

#include "serialportscan.h"
#include "usbfacts.h"

#include <QSocketNotifier>

#include <libudev.h>

namespace ports {

namespace {

// What the event says of the port. A removal leaves no sysfs to read: then only the location, which
// its path tells, is known.
SerialPortDetails detailsOf(udev_device *device)
{
    return serialPortDetails(QString::fromLocal8Bit(udev_device_get_devnode(device)),
                             usbfacts::usbFactsOfDevice(udev_device_get_syspath(device)));
}

} // namespace

UdevPortEvents::UdevPortEvents(QObject *parent)
    : PortEvents(parent)
    , m_udev(udev_new())
{
    // From udev rather than the kernel: by the time udev tells, the device node exists with its
    // group and mode, so a write started on the news can open it.
    m_monitor = m_udev ? udev_monitor_new_from_netlink(m_udev, "udev") : nullptr;
    if (!m_monitor || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "tty", nullptr) < 0
        || udev_monitor_enable_receiving(m_monitor) < 0)
        return;
    m_notifier = new QSocketNotifier(qintptr(udev_monitor_get_fd(m_monitor)), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UdevPortEvents::readEvents);
}

UdevPortEvents::~UdevPortEvents()
{
    delete m_notifier;
    udev_monitor_unref(m_monitor);
    udev_unref(m_udev);
}

QList<SerialPortDetails> UdevPortEvents::present() const
{
    return scanSerialPorts();
}

int UdevPortEvents::descriptor() const
{
    return m_notifier ? int(m_notifier->socket()) : -1;
}

void UdevPortEvents::readEvents()
{
    // The socket is non-blocking: each readable turn takes every event queued.
    while (udev_device *device = udev_monitor_receive_device(m_monitor)) {
        const QByteArray action(udev_device_get_action(device));
        const char *node = udev_device_get_devnode(device);
        // Consoles and other terminals with no device behind them come and go too; they are no ports.
        const bool isPort = node && !QByteArray(udev_device_get_devpath(device)).contains("/virtual/");
        if (isPort && action == "add")
            emit added(detailsOf(device));
        else if (isPort && action == "remove")
            emit removed(detailsOf(device));
        udev_device_unref(device);
    }
}

} // namespace ports
