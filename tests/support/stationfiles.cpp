/*
 * Keeps both files under fixed names in one temporary folder, so the paths can be asked for before
 * anything is written. Either write replaces the whole file and then sets its mode.
 */
#include "stationfiles.h"

#include "textfile.h"

#include <QFile>

namespace {

bool writeWithMode(const QString &path, const QByteArray &text, QFileDevice::Permissions mode)
{
    // The mode comes last: a newly created file gets its permissions from the process's umask.
    return writeFile(path, text) && QFile::setPermissions(path, mode);
}

} // namespace

StationFiles::StationFiles() = default;

QString StationFiles::stationFile() const
{
    return m_directory.filePath(QStringLiteral("station.conf"));
}

QString StationFiles::credentialsFile() const
{
    return m_directory.filePath(QStringLiteral("line.credentials"));
}

QString StationFiles::environmentEntry() const
{
    return QString::fromLatin1(stationFileVariable) + u'=' + stationFile();
}

bool StationFiles::writeStation(const QByteArray &text, QFileDevice::Permissions mode)
{
    return writeWithMode(stationFile(), text, mode);
}

bool StationFiles::writeCredentials(const QString &user, const QString &password, QFileDevice::Permissions mode)
{
    // One arg() call fills both places, so a "%2" within the user name stays as it is.
    return writeWithMode(credentialsFile(), QStringLiteral("user = %1\npassword = %2\n").arg(user, password).toUtf8(), mode);
}
