/*
 * Keeps one link named by process id; plugIn() removes it first, since QFile::link() does not
 * replace an existing name.
 */
#include "benchport.h"

#include "simulatedchip.h"

#include <QCoreApplication>
#include <QFile>

BenchPort::BenchPort()
    : m_path(QStringLiteral("/dev/ttyQuellartBench%1").arg(QCoreApplication::applicationPid()))
{
}

BenchPort::~BenchPort()
{
    QFile::remove(m_path);
}

bool BenchPort::plugIn(const SimulatedChip &chip)
{
    QFile::remove(m_path);
    return QFile::link(chip.portPath(), m_path);
}
