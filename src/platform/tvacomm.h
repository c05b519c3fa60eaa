#pragma once

#include "serialportdetails.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>

// The serial-port component, used here only to list the machine's ports. It never opens a port:
// automatic opening and all flow control are off, and nothing asks it to open one.
class TVaComm : public QObject
{
    Q_OBJECT
public:
    using PortScan = std::function<QList<flashjob::SerialPortDetails>()>;

    explicit TVaComm(QObject *parent = nullptr);

    // Empties names, then fills it with the ports present now, each once, in the order reported.
    void GetComPortNames(QStringList &names);
    // What the latest GetComPortNames learnt about the port, for its tooltip.
    QString PortToolTip(const QString &name) const;

    void setPortScan(PortScan scan);

private:
    PortScan m_scan;
    QHash<QString, QString> m_toolTips;
};
