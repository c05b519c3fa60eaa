#pragma once

#include "livesource.h"

#include <QHash>
#include <QString>

#include <memory>

class QFileSystemWatcher;
namespace lineoutbox {
class LineFolder;
}

// This station's own ports, live, from the runtime line folder the relays write each port's state
// into (<runtime>/quellart-line/ports/): works on a station without any broker. The folder is
// watched; each port whose state changed is told as portChanged, under this station's name.
class LocalPorts : public LiveSource
{
    Q_OBJECT
public:
    // The runtime folder flashjob::runtimeFolder() gives.
    explicit LocalPorts(const QString &station, QObject *parent = nullptr);
    LocalPorts(const QString &station, const QString &runtimeFolder, QObject *parent = nullptr);
    ~LocalPorts() override;

private:
    // Reads every port's file, and tells those that changed since the last look.
    void look();

    QString m_station;
    std::unique_ptr<lineoutbox::LineFolder> m_folder;
    QFileSystemWatcher *m_watcher;
    QHash<QString, QByteArray> m_seen; // each port level's message as last told
};
