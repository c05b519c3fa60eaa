#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QTemporaryDir>

// A station file and a credentials file in a temporary folder of the test's own, with the modes the
// station's reader demands of an administrator's files: the station file writable by its owner
// alone, the credentials file readable by its owner and group alone. The programs a test starts find
// the station file through stationFileVariable, which only builds with the measuring hooks read.
class StationFiles
{
public:
    static constexpr const char *stationFileVariable = "QUELLART_STATION_FILE";
    static constexpr QFileDevice::Permissions stationMode =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    static constexpr QFileDevice::Permissions credentialsMode =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;

    StationFiles();

    bool isValid() const { return m_directory.isValid(); }
    QString stationFile() const;
    QString credentialsFile() const;
    // "QUELLART_STATION_FILE=<stationFile()>", for a started program's environment.
    QString environmentEntry() const;

    // Writes the file whole with exactly this text and mode; false if it cannot.
    bool writeStation(const QByteArray &text, QFileDevice::Permissions mode = stationMode);
    bool writeCredentials(const QString &user, const QString &password, QFileDevice::Permissions mode = credentialsMode);

private:
    QTemporaryDir m_directory;
};
