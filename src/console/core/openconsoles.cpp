#include "openconsoles.h"

#include "framegeometry.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace console {

namespace {

bool processLives(qint64 processId)
{
    return processId > 0 && (::kill(pid_t(processId), 0) == 0 || errno == EPERM);
}

} // namespace

QString OpenConsoles::defaultFolder()
{
    // Without a session's runtime folder (a bench machine logged in over ssh), one of this user's
    // own under the temporary folder.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString base = runtime.isEmpty() ? QDir::tempPath() + QStringLiteral("/quellart-%1").arg(getuid()) : runtime;
    return base + QStringLiteral("/quellart-consoles");
}

OpenConsoles::OpenConsoles(const QString &folder, qint64 processId)
    : m_folder(folder)
    , m_processId(processId)
{
}

QRect OpenConsoles::claim(const std::function<QRect(const QList<QRect> &)> &choose)
{
    QDir().mkpath(m_folder);
    QLockFile lock(m_folder + QStringLiteral("/lock"));
    // Without the lock, a console still gets a place: at worst one that another takes too.
    const bool locked = lock.tryLock(2000);
    const QRect frame = choose(others());
    QSaveFile entry(entryPath(m_processId));
    if (entry.open(QIODevice::WriteOnly)) {
        entry.write(flashjob::formatGeometry(frame).toLatin1());
        entry.commit();
    }
    if (locked)
        lock.unlock();
    return frame;
}

void OpenConsoles::leave()
{
    QFile::remove(entryPath(m_processId));
}

QList<QRect> OpenConsoles::others()
{
    QList<QRect> frames;
    const QStringList names = QDir(m_folder).entryList(QDir::Files);
    for (const QString &name : names) {
        bool isNumber = false;
        const qint64 processId = name.toLongLong(&isNumber);
        if (!isNumber || processId == m_processId)
            continue;
        if (!processLives(processId)) {
            QFile::remove(entryPath(processId));
            continue;
        }
        QFile entry(entryPath(processId));
        if (!entry.open(QIODevice::ReadOnly))
            continue;
        const QRect frame = flashjob::parseGeometry(QString::fromLatin1(entry.read(64)));
        if (frame.isValid())
            frames << frame;
    }
    return frames;
}

QString OpenConsoles::entryPath(qint64 processId) const
{
    return m_folder + u'/' + QString::number(processId);
}

} // namespace console
