#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDeadlineTimer>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

#include <sys/types.h>
#include <unistd.h>

namespace console {

// The frames of the consoles open on this desktop. Each console is a process of its own, so each
// keeps its frame in a small file named by its process id, in one folder; a console that opens reads
// the others' to find a free spot. A lock around reading and claiming keeps two consoles that open at
// the same moment from taking the same spot. Files of processes that have ended (a console that was
// killed) are removed as they are found.
//
// The folder may lie in a place every user can write to, so it is used only while it and the folder
// holding it are real folders of this user that no one else can write to; everything in it is
// reached through the folder itself, never by following a link.
class OpenConsoles
{
public:
    // $XDG_RUNTIME_DIR/quellart-consoles, or quellart-consoles in Quellart's own runtime folder without
    // it: the folder the main window gives a console window where the session names none.
    static QString defaultFolder();

    // owner: the user whose folders these must be; another only where a test plays someone else.
    OpenConsoles(const QString &folder, qint64 processId, uid_t owner = geteuid());
    ~OpenConsoles();
    OpenConsoles(const OpenConsoles &) = delete;
    OpenConsoles &operator=(const OpenConsoles &) = delete;

    // Passes the frames of the other open consoles to choose, and keeps what it returns as this
    // console's frame. Returns that frame, or nothing when the folder cannot be used; problem() then
    // says why. Waits for the lock only briefly: without it, a console still gets a spot.
    std::optional<QRect> claim(const std::function<QRect(const QList<QRect> &others)> &choose);
    QString problem() const { return m_problem; }
    // This console has closed.
    void leave();

private:
    bool openFolder();
    QList<QRect> others(const QDeadlineTimer &deadline);
    bool writeEntry(const QRect &frame);

    QString m_folderPath;
    qint64 m_processId;
    uid_t m_owner;
    int m_folder = -1;
    bool m_claimed = false;
    QString m_problem;
};

// An entry's content: "x,y,width,height" in decimal, no number longer than six digits, the width and
// height above zero. Each frame has exactly one such text, and anything else is not an entry.
QByteArray entryText(const QRect &frame);
std::optional<QRect> parseEntry(QByteArrayView content);

} // namespace console
