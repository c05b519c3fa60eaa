/*
 * Runs a replaceable port scan and keeps each port's tooltip and label by name, so lookups answer
 * from the latest listing.
 */
#include "tvacomm.h"

#include "serialportscan.h"

TVaComm::TVaComm(QObject *parent)
    : QObject(parent)
    , m_scan([] { return scanSerialPorts(); })
{
}

void TVaComm::GetComPortNames(QStringList &names)
{
    names.clear();
    m_toolTips.clear();
    m_labels.clear();
    for (const ports::SerialPortDetails &port : m_scan()) {
        // When a scan reports a name twice, the first report wins.
        if (m_toolTips.contains(port.name))
            continue;
        names << port.name;
        m_toolTips.insert(port.name, ports::portToolTip(port));
        m_labels.insert(port.name, ports::portLabel(port));
    }
}

QString TVaComm::PortToolTip(const QString &name) const
{
    // A name the latest listing did not include gives an empty string.
    return m_toolTips.value(name);
}

QString TVaComm::PortLabel(const QString &name) const
{
    return m_labels.value(name);
}

void TVaComm::setPortScan(PortScan scan)
{
    m_scan = std::move(scan);
}
