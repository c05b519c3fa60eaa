#include "portfacts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace ports {

namespace {

// Another process with the device among its open files, found through /proc.
QString processHolding(const QString &devicePath)
{
    const QDir proc(QStringLiteral("/proc"));
    const QString self = QString::number(getpid());
    for (const QString &pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid == self || !pid.front().isDigit())
            continue;
        const QDir descriptors(proc.filePath(pid + QStringLiteral("/fd")));
        for (const QString &descriptor : descriptors.entryList(QDir::System | QDir::NoDotAndDotDot)) {
            if (QFileInfo(descriptors.filePath(descriptor)).symLinkTarget() != devicePath)
                continue;
            QFile command(proc.filePath(pid + QStringLiteral("/comm")));
            const QString name = command.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(command.readAll().trimmed())
                                                                   : QStringLiteral("a program");
            return QStringLiteral("%1 (pid %2)").arg(name, pid);
        }
    }
    return {};
}

} // namespace

PortFacts portFacts(const QString &portName)
{
    PortFacts facts;
    const QFileInfo device(portName);
    facts.exists = device.exists();
    if (!facts.exists)
        return facts;
    facts.accessible = access(QFile::encodeName(portName).constData(), R_OK | W_OK) == 0;
    facts.group = device.group();
    // One that vanished since it was seen counts as a device: the tool's own words tell the rest.
    const PortFacts::Kind kind = pathkind::pathKind(portName);
    facts.kind = kind == PortFacts::Kind::Missing ? PortFacts::Kind::Device : kind;
    facts.heldBy = processHolding(device.canonicalFilePath());
    return facts;
}

} // namespace ports
