/*
 * Keeps results in a file of one JSON object per line, and remembers their run ids so that each
 * run counts once. load() fills the ids from disk and drops what is old, unreadable or repeated;
 * add() then checks new arrivals against the same ids and appends them. When the folder or file
 * cannot be used, counting goes on in memory and the first reason is kept as the problem. A
 * separate lock file tells whether another view already holds this state folder.
 */
#include "resultstore.h"

#include "linemessage.h"

#include <QJsonDocument>
#include <QJsonValue>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 dayMs = 24LL * 60 * 60 * 1000;
constexpr char rewrittenName[] = "line-results.jsonl.new";
// A symbolic link in the file's place is refused, and opening a pipe put there does not block the
// thread.
constexpr int fileFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

QString systemError(const char *what, const std::string &path)
{
    return QStringLiteral("cannot %1 %2: %3").arg(QLatin1String(what), QString::fromStdString(path), QString::fromLocal8Bit(std::strerror(errno)));
}

bool writeWhole(int file, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t step = write(file, bytes.constData() + written, size_t(bytes.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        // A short write goes on from where it stopped. A step of zero counts as failure, or the
        // loop might never end.
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

} // namespace

ResultStore::ResultStore(const std::string &stateDirectory)
    : m_path(stateDirectory + '/' + fileName)
    , m_folder(stateDirectory, 1)
{
    if (m_folder.descriptor() < 0)
        fail(QString::fromStdString(m_folder.problem()));
}

ResultStore::~ResultStore()
{
    // Closing the descriptor releases the lock, so another view can then take it.
    if (m_viewLock >= 0)
        close(m_viewLock);
}

bool ResultStore::takeForThisView()
{
    if (m_viewLock >= 0)
        return true;
    // Without a folder of its own there is nothing to share: the view is taken as the only one.
    if (m_folder.descriptor() < 0)
        return true;
    const int lock = openat(m_folder.descriptor(), "line-view.lock", O_RDONLY | O_CREAT | fileFlags, 0600);
    if (lock < 0)
        return true;
    // Does not wait: a lock held elsewhere gives false at once. On success the descriptor stays
    // open, since the lock lasts only as long as it does.
    if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
        close(lock);
        return false;
    }
    m_viewLock = lock;
    return true;
}

void ResultStore::fail(const QString &why)
{
    // The first reason stays; later failures do not replace it, and a later success does not clear
    // it.
    if (m_problem.isEmpty())
        m_problem = why;
}

bool ResultStore::ownFile(int file)
{
    struct stat status = {};
    if (fstat(file, &status) != 0) {
        fail(systemError("look at", m_path));
        return false;
    }
    const std::string problem = runlog::notOurOwn(status, S_IFREG, m_path);
    if (!problem.empty())
        fail(QString::fromStdString(problem));
    return problem.empty();
}

QList<LineRun> ResultStore::load(qint64 nowMs)
{
    QList<LineRun> runs;
    if (m_folder.descriptor() < 0)
        return runs;
    const int file = openat(m_folder.descriptor(), fileName, O_RDONLY | fileFlags);
    if (file < 0) {
        // A file that does not exist yet is the normal first start, not a problem.
        if (errno != ENOENT)
            fail(systemError("open", m_path));
        return runs;
    }
    QByteArray text;
    if (ownFile(file)) {
        char buffer[65536];
        for (ssize_t got; (got = read(file, buffer, sizeof buffer)) != 0;) {
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                fail(systemError("read", m_path));
                break;
            }
            text.append(buffer, got);
        }
    }
    close(file);
    // After a failed read the text may be incomplete; rewriting from it would lose good lines, so
    // the file is left as it is.
    if (!m_problem.isEmpty())
        return runs;

    QList<QByteArray> kept;
    bool dropped = false;
    for (const QByteArray &line : text.split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        const QJsonValue received = entry.value(QLatin1String("received"));
        const std::optional<LineRun> run = linemessage::runOf(entry.value(QLatin1String("run")).toObject());
        const bool recent = received.isDouble() && nowMs - qint64(received.toDouble()) <= keptDays * dayMs;
        // A line that is not valid JSON gives an empty object, hence no run, and goes too. Of two
        // lines with the same run id the first stays. A line exactly keptDays old is still kept.
        if (!run || !recent || m_runIds.contains(run->runId)) {
            dropped = true;
            continue;
        }
        m_runIds.insert(run->runId);
        runs.append(*run);
        kept.append(line);
    }
    if (dropped)
        rewrite(kept);
    return runs;
}

void ResultStore::rewrite(const QList<QByteArray> &lines)
{
    // Written whole beside the file, then put in its place: a crash leaves the old file or the new.
    const int folder = m_folder.descriptor();
    // One left over from an interrupted rewrite would make the exclusive creation below fail.
    unlinkat(folder, rewrittenName, 0);
    const int file = openat(folder, rewrittenName, O_WRONLY | O_CREAT | O_EXCL | fileFlags, 0600);
    if (file < 0) {
        fail(systemError("make", m_path + ".new"));
        return;
    }
    QByteArray text;
    for (const QByteArray &line : lines)
        text += line + '\n';
    // On disk before the rename, or a power cut could leave the final name on a file whose
    // contents never arrived.
    const bool written = writeWhole(file, text) && fsync(file) == 0;
    close(file);
    if (!written || renameat(folder, rewrittenName, folder, fileName) != 0) {
        fail(systemError("write", m_path));
        unlinkat(folder, rewrittenName, 0);
    }
}

// The answer tells whether the run is new, not whether it was saved: a failed write still gives
// true, and the reason goes to the problem. Delivery at QoS 1 may repeat a message, and the repeat
// gives false.
bool ResultStore::add(const LineRun &run, const QJsonObject &message, qint64 receivedMs)
{
    if (m_runIds.contains(run.runId))
        return false;
    m_runIds.insert(run.runId);
    if (m_folder.descriptor() < 0)
        return true;
    const int file = openat(m_folder.descriptor(), fileName, O_WRONLY | O_APPEND | O_CREAT | fileFlags, 0600);
    if (file < 0) {
        fail(systemError("open", m_path));
        return true;
    }
    QJsonObject entry;
    entry.insert(QLatin1String("received"), double(receivedMs));
    // The message is kept as it came, so that load() can read it back through the same runOf().
    entry.insert(QLatin1String("run"), message);
    // One write of the whole line, so that a line is never seen in part.
    if (ownFile(file) && !writeWhole(file, QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n'))
        fail(systemError("write", m_path));
    close(file);
    return true;
}
