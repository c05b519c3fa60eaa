#pragma once

#include "serialportdetails.h"

#include <QList>
#include <QObject>

class QSocketNotifier;
struct udev;
struct udev_monitor;

namespace ports {

// Serial ports as they come and go. Abstract so that a machine where no device can be plugged in
// can still drive everything that follows plugging.
class PortEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The ports there are now, with what is known of each.
    virtual QList<SerialPortDetails> present() const = 0;

signals:
    void added(const ports::SerialPortDetails &port);
    // Of a removed port, its name and USB location are known; the rest went with the device.
    void removed(const ports::SerialPortDetails &port);
};

// The machine's own: libudev's monitor of the tty subsystem, its socket in the event loop.
class UdevPortEvents : public PortEvents
{
    Q_OBJECT
public:
    explicit UdevPortEvents(QObject *parent = nullptr);
    ~UdevPortEvents() override;

    QList<SerialPortDetails> present() const override;

    // The monitor's socket, -1 when libudev could not give one: then no port is seen to come or go.
    int descriptor() const;

private:
    void readEvents();

    udev *m_udev = nullptr;
    udev_monitor *m_monitor = nullptr;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace ports
