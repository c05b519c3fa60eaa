#include "localports.h"

#include "linefolder.h"
#include "linemessage.h"
#include "portstate.h"
#include "runtimefolder.h"

#include <QFileSystemWatcher>
#include <QTimer>

LocalPorts::LocalPorts(const QString &station, QObject *parent)
    : LocalPorts(station, flashjob::runtimeFolder(), parent)
{
}

LocalPorts::LocalPorts(const QString &station, const QString &runtimeFolder, QObject *parent)
    : LiveSource(parent)
    , m_station(station)
    , m_folder(std::make_unique<lineoutbox::LineFolder>(runtimeFolder.toStdString()))
    , m_watcher(new QFileSystemWatcher(this))
{
    // A port's state is written under a temporary name and renamed into place: a change of the
    // folder, never of a file that is being written.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &LocalPorts::look);
    if (m_folder->portsDescriptor() >= 0)
        m_watcher->addPath(QString::fromStdString(m_folder->path() + "/ports"));
    // Once the owner has connected to the signals: the states already there, or why there are none.
    QTimer::singleShot(0, this, [this] {
        if (m_folder->portsDescriptor() < 0)
            emit problemChanged(tr("This station's ports cannot be followed: %1").arg(QString::fromStdString(m_folder->problem())));
        else
            look();
    });
}

LocalPorts::~LocalPorts() = default;

void LocalPorts::look()
{
    for (const auto &[level, message] : lineoutbox::readPortStates(*m_folder)) {
        const QString portLevel = QString::fromStdString(level);
        const QByteArray bytes = QByteArray::fromStdString(message);
        if (m_seen.value(portLevel) == bytes)
            continue;
        m_seen.insert(portLevel, bytes);
        const std::optional<QJsonObject> object = linemessage::objectOf(bytes);
        if (const std::optional<PortLive> port = object ? linemessage::portOf(*object, m_station, portLevel) : std::nullopt)
            emit portChanged(*port);
    }
}
