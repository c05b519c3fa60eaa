/*
 * Reads the station file once the event loop runs and, where it names a broker, opens the line
 * folder, creates the presence on it and starts the sender as a detached process. Each step
 * depends on the one before, so look() returns at the first that does not hold.
 */
#include "stationlink.h"

#include "launchrequest.h"
#include "linefolder.h"
#include "notice.h"
#include "presence.h"
#include "runtimefolder.h"
#include "senderstart.h"
#include "station.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

StationLink::StationLink(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    // After the window shows: a notice needs it, and the start must not wait for the file.
    QTimer::singleShot(0, this, &StationLink::look);
}

// Defined here because the unique_ptr members need the complete LineFolder and Presence to delete
// them. The presence, declared last, is destroyed before the folder it was built on.
StationLink::~StationLink() = default;

void StationLink::look()
{
    const station::StationRead read = station::readStation();
    if (read.state == station::StationRead::State::Refused) {
        showNotice(m_window, tr("The station file is not used, and no result is sent to the line: %1")
                                 .arg(QString::fromStdString(read.problem)));
        return;
    }
    // Only a refused file is reported; any other state but Read, or a station without a broker,
    // ends silently.
    if (read.state != station::StationRead::State::Read || !read.station.broker)
        return;
    QString runtimeFolder = flashjob::runtimeFolderToProvide();
    if (runtimeFolder.isEmpty())
        runtimeFolder = flashjob::runtimeFolder();
    m_folder = std::make_unique<lineoutbox::LineFolder>(QFile::encodeName(runtimeFolder).toStdString());
    if (m_folder->descriptor() < 0)
        return;
    m_presence = std::make_unique<lineoutbox::Presence>(*m_folder);
    // The sender lives beside the console, which the main window starts for every Write.
    const QString senderFolder =
        QFileInfo(flashjob::consolePath(QApplication::applicationDirPath())).absolutePath();
    const flashjob::LaunchRequest request{senderFolder + u'/' + QLatin1String(lineoutbox::senderProgramName),
                                         {runtimeFolder}, {}};
    QString error;
    flashjob::startDetached(request, &error);
}
