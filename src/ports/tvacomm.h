#pragma once

#include "serialportdetails.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>

// Lists the machine's serial ports and keeps what is known of each for the list's tooltips. It has
// no way to open a port, so listing can never disturb a board on one.
class TVaComm : public QObject
{
    Q_OBJECT
public:
    using PortScan = std::function<QList<ports::SerialPortDetails>()>;

    explicit TVaComm(QObject *parent = nullptr);

    // Empties names, then fills it with the ports present now, each once, in the order reported.
    void GetComPortNames(QStringList &names);
    // What the latest GetComPortNames learnt about the port, for its tooltip and its label in the
    // list.
    QString PortToolTip(const QString &name) const;
    QString PortLabel(const QString &name) const;

    void setPortScan(PortScan scan);

private:
    PortScan m_scan;
    QHash<QString, QString> m_toolTips;
    QHash<QString, QString> m_labels;
};
