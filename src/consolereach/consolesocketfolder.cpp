#include "consolesocketfolder.h"

#include "station.h"

#include <QFile>

#include <sys/un.h>

namespace consolereach {

namespace {

// "/proc/self/fd/" with a descriptor's digits and a slash, before the name.
constexpr qsizetype addressPrefixRoom = 14 + 10 + 1;
// The temporary name a console binds first adds a dot, its process id and ".new".
constexpr qsizetype temporaryRoom = 1 + 10 + 4;

} // namespace

ConsoleSocketFolder::ConsoleSocketFolder(const QString &runtimeFolder)
    : m_folder(QFile::encodeName(runtimeFolder).toStdString() + "/quellart-line/consoles", 2)
{
}

QByteArray ConsoleSocketFolder::socketName(const QString &port)
{
    const QByteArray name = QByteArray::fromStdString(station::portTopicLevel(QFile::encodeName(port).toStdString()));
    // A leading dot is the mark of a socket still being made (and of "." and "..").
    if (name.startsWith('.') || addressPrefixRoom + temporaryRoom + name.size() >= qsizetype(sizeof(sockaddr_un::sun_path)))
        return {};
    return name;
}

QByteArray ConsoleSocketFolder::address(const QByteArray &name) const
{
    return "/proc/self/fd/" + QByteArray::number(descriptor()) + '/' + name;
}

} // namespace consolereach
