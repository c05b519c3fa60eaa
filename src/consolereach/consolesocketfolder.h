#pragma once

#include "ownfolder.h"

#include <QByteArray>
#include <QString>

namespace consolereach {

// <runtime>/quellart-line/consoles: each console window listens there while it lives, on a local
// socket named by its port as the line names ports (station::portTopicLevel), so that the line view
// can bring the console of a port forward. Like the rest of the runtime line folder it is used only
// while it is a folder of this user's alone; everything in it is reached through its descriptor.
class ConsoleSocketFolder
{
public:
    // Makes the folder for this user alone where it is missing, and checks it and quellart-line.
    explicit ConsoleSocketFolder(const QString &runtimeFolder);

    // -1 when the folder is not to be used; problem() says why.
    int descriptor() const { return m_folder.descriptor(); }
    QString problem() const { return QString::fromStdString(m_folder.problem()); }

    // The socket's name for the port; empty when the port gives no name a file of the folder can
    // have, or one too long for a socket's address.
    static QByteArray socketName(const QString &port);
    // The address by which bind() and connect() reach name in this folder: through the folder's
    // descriptor, so that nothing put in place of a folder above it on the way is followed.
    QByteArray address(const QByteArray &name) const;

private:
    runlog::OwnFolder m_folder;
};

} // namespace consolereach
