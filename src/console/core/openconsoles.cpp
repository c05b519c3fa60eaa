#include "openconsoles.h"

#include "framegeometry.h"
#include "ownfolder.h"
#include "runtimefolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <limits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace console {

namespace {

// The window waits for its place, so placing it stops early rather than late: the lock is waited
// for this long, and the entries are read until this much time has gone since the start.
constexpr int lockWaitMs = 40;
constexpr int placementMs = 80;
// Six digits hold any coordinate on any screen, and keep every sum made of them far from overflowing.
constexpr qsizetype mostFrameDigits = 6;
// As many as any process id may have.
constexpr qsizetype mostProcessDigits = 10;

bool processLives(qint64 processId)
{
    return processId > 0 && (::kill(pid_t(processId), 0) == 0 || errno == EPERM);
}

// A decimal number as this program writes it: an optional minus, then digits without a leading zero.
std::optional<qint64> strictNumber(QByteArrayView text, qsizetype mostDigits)
{
    const bool negative = text.startsWith('-');
    const QByteArrayView digits = negative ? text.sliced(1) : text;
    if (digits.isEmpty() || digits.size() > mostDigits || (digits.front() == '0' && (digits.size() > 1 || negative)))
        return std::nullopt;
    qint64 value = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        value = value * 10 + (digit - '0');
    }
    return negative ? -value : value;
}

// An entry's name is the process id of the console that wrote it, and nothing else.
std::optional<qint64> entryProcess(const char *name)
{
    const std::optional<qint64> number =
        strictNumber(QByteArrayView(name, qsizetype(std::strlen(name))), mostProcessDigits);
    if (!number || *number <= 0 || *number > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    return *number;
}

// Why a folder that fd is open on cannot be used, or nothing when it can.
QString untrusted(int fd, uid_t owner)
{
    struct stat status = {};
    if (::fstat(fd, &status) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    switch (runlog::ownership(status, S_IFDIR, owner)) {
    case runlog::Ownership::Ours:
        return {};
    case runlog::Ownership::OtherType:
        return QCoreApplication::translate("OpenConsoles", "is not a folder");
    case runlog::Ownership::OtherOwner:
        return QCoreApplication::translate("OpenConsoles", "belongs to user %1").arg(status.st_uid);
    case runlog::Ownership::WritableByOthers:
        break;
    }
    return QCoreApplication::translate("OpenConsoles", "can be written by other users");
}

// A link to a folder is refused as ENOTDIR, and told apart only by looking at it once more.
QString whyNotOpened(int at, const QByteArray &path, int error)
{
    struct stat status = {};
    if (::fstatat(at, path.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode))
        return QCoreApplication::translate("OpenConsoles", "is a link");
    if (error == ENOTDIR)
        return QCoreApplication::translate("OpenConsoles", "is not a folder");
    return QString::fromLocal8Bit(std::strerror(error));
}

// Opens a folder of this user's, made 0700 where it is missing, without following a link to it;
// -1 with why otherwise.
int openOwnFolder(int at, const QByteArray &path, uid_t owner, QString &why)
{
    ::mkdirat(at, path.constData(), 0700);
    const int fd = ::openat(at, path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    why = fd < 0 ? whyNotOpened(at, path, errno) : untrusted(fd, owner);
    if (fd >= 0 && !why.isEmpty()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Held while the folder is read and this console's entry is written. Only a regular file is locked,
// so that nothing put in its place can make a console wait, and only for a short while: without the
// lock a console still gets a spot, at worst one another console takes too.
class FolderLock
{
public:
    explicit FolderLock(int folder)
        : m_fd(::openat(folder, "lock", O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600))
    {
        struct stat status = {};
        if (m_fd < 0 || ::fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            release();
            return;
        }
        const QDeadlineTimer deadline(lockWaitMs);
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
                release();
                return;
            }
            const timespec pause{0, 2 * 1000 * 1000};
            ::nanosleep(&pause, nullptr);
        }
    }
    ~FolderLock() { release(); }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
    // Closing the file gives the lock up.
    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    int m_fd;
};

// The frame in an entry, if it is a regular file of the owner's that holds one.
std::optional<QRect> readEntry(int folder, const char *name, uid_t owner)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<QRect> frame;
    struct stat status = {};
    if (::fstat(fd, &status) == 0 && runlog::ownership(status, S_IFREG, owner) == runlog::Ownership::Ours) {
        // One byte more than the longest entry, so that a longer file does not pass for one.
        char content[4 * (mostFrameDigits + 1) + 3 + 1];
        const ssize_t got = ::read(fd, content, sizeof content);
        if (got > 0)
            frame = parseEntry(QByteArrayView(content, got));
    }
    ::close(fd);
    return frame;
}

} // namespace

QString OpenConsoles::defaultFolder()
{
    return flashjob::runtimeFolder() + QStringLiteral("/quellart-consoles");
}

OpenConsoles::OpenConsoles(const QString &folder, qint64 processId, uid_t owner)
    : m_folderPath(QDir::cleanPath(folder))
    , m_processId(processId)
    , m_owner(owner)
{
}

OpenConsoles::~OpenConsoles()
{
    if (m_folder >= 0)
        ::close(m_folder);
}

// The folder holding it is checked as well: whoever may write there could put another folder in
// its place between one console and the next.
bool OpenConsoles::openFolder()
{
    if (m_folder >= 0)
        return true;
    const QString parentPath = QFileInfo(m_folderPath).path();
    QString why;
    const int parent = openOwnFolder(AT_FDCWD, QFile::encodeName(parentPath), m_owner, why);
    if (parent >= 0) {
        m_folder = openOwnFolder(parent, QFile::encodeName(QFileInfo(m_folderPath).fileName()), m_owner, why);
        ::close(parent);
    }
    if (m_folder < 0) {
        m_problem = QCoreApplication::translate("OpenConsoles", "Consoles are not placed apart: %1 %2.")
                        .arg(parent < 0 ? parentPath : m_folderPath, why);
    }
    return m_folder >= 0;
}

std::optional<QRect> OpenConsoles::claim(const std::function<QRect(const QList<QRect> &)> &choose)
{
    const QDeadlineTimer deadline(placementMs);
    if (!openFolder())
        return std::nullopt;
    const FolderLock lock(m_folder);
    const QRect frame = choose(others(deadline));
    m_claimed = writeEntry(frame);
    return frame;
}

void OpenConsoles::leave()
{
    if (m_claimed)
        ::unlinkat(m_folder, QByteArray::number(m_processId).constData(), 0);
    m_claimed = false;
}

QList<QRect> OpenConsoles::others(const QDeadlineTimer &deadline)
{
    QList<QRect> frames;
    // A descriptor of its own, so that reading the folder's names leaves m_folder as it was.
    const int listing = ::openat(m_folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *names = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!names) {
        if (listing >= 0)
            ::close(listing);
        return frames;
    }
    while (const dirent *entry = ::readdir(names)) {
        if (deadline.hasExpired())
            break;
        const std::optional<qint64> processId = entryProcess(entry->d_name);
        if (!processId || *processId == m_processId)
            continue;
        const std::optional<QRect> frame = readEntry(m_folder, entry->d_name, m_owner);
        if (!frame)
            continue;
        if (processLives(*processId))
            frames << *frame;
        else
            ::unlinkat(m_folder, entry->d_name, 0);
    }
    ::closedir(names);
    return frames;
}

// Written under a name no console reads, then renamed to this console's own: whatever was under that
// name, a link included, is replaced rather than written through.
bool OpenConsoles::writeEntry(const QRect &frame)
{
    const QByteArray name = QByteArray::number(m_processId);
    const QByteArray unfinished = '.' + name + ".new";
    const int fd = ::openat(m_folder, unfinished.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray content = entryText(frame);
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    ::close(fd);
    if (written && ::renameat(m_folder, unfinished.constData(), m_folder, name.constData()) == 0)
        return true;
    ::unlinkat(m_folder, unfinished.constData(), 0);
    return false;
}

QByteArray entryText(const QRect &frame)
{
    return flashjob::formatGeometry(frame).toLatin1();
}

std::optional<QRect> parseEntry(QByteArrayView content)
{
    qint64 values[4];
    int count = 0;
    qsizetype start = 0;
    for (qsizetype at = 0; at <= content.size(); ++at) {
        if (at < content.size() && content[at] != ',')
            continue;
        const std::optional<qint64> number =
            count < 4 ? strictNumber(content.sliced(start, at - start), mostFrameDigits) : std::nullopt;
        if (!number)
            return std::nullopt;
        values[count++] = *number;
        start = at + 1;
    }
    if (count != 4 || values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return QRect(int(values[0]), int(values[1]), int(values[2]), int(values[3]));
}

} // namespace console
