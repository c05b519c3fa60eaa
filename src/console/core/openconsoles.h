#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <functional>

namespace console {

// The frames of the consoles open on this desktop. Each console is a process of its own, so each
// keeps its frame in a small file named by its process id, in one folder; a console that opens reads
// the others' to find a free spot. A lock around reading and claiming keeps two consoles that open at
// the same moment from taking the same spot. Files of processes that have ended (a console that was
// killed) are removed as they are found.
class OpenConsoles
{
public:
    // $XDG_RUNTIME_DIR/quellart-consoles, or /tmp/quellart-UID/quellart-consoles without it.
    static QString defaultFolder();

    OpenConsoles(const QString &folder, qint64 processId);

    // Passes the frames of the other open consoles to choose, and keeps what it returns as this
    // console's frame. Returns that frame.
    QRect claim(const std::function<QRect(const QList<QRect> &others)> &choose);
    // This console has closed.
    void leave();

private:
    QList<QRect> others();
    QString entryPath(qint64 processId) const;

    QString m_folder;
    qint64 m_processId;
};

} // namespace console
