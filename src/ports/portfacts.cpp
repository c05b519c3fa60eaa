#include "portfacts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace ports {

namespace {

PortFacts::Kind kindOf(const QString &path)
{
    struct stat status;
    if (stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return PortFacts::Kind::Device;
    if (S_ISDIR(status.st_mode))
        return PortFacts::Kind::Directory;
    if (S_ISFIFO(status.st_mode))
        return PortFacts::Kind::Fifo;
    if (S_ISSOCK(status.st_mode))
        return PortFacts::Kind::Socket;
    return PortFacts::Kind::RegularFile;
}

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
    facts.kind = kindOf(portName);
    facts.heldBy = processHolding(device.canonicalFilePath());
    return facts;
}

} // namespace ports
