/*
 * Reads a growing log piece by piece. Each readNew opens the file afresh, goes on from m_offset
 * and appends the new bytes to m_unread; parseUnread hands them to the parser and keeps what it
 * did not use for the next call. A replaced or shortened file starts everything over with a new
 * parser, and more tells the caller that another piece is waiting.
 */
#include "benchlogfile.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every way out of readNew; a copy would close the same number twice.
class Descriptor
{
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            close(m_descriptor);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

BenchLogFile::BenchLogFile(QString path, QString station) : m_path(std::move(path)), m_station(std::move(station)) {}

BenchLogFile::Read BenchLogFile::readNew()
{
    Read read;
    // O_NONBLOCK: a named pipe in the log's place is not waited on.
    const Descriptor log(open(QFile::encodeName(m_path).constData(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // A symbolic link in the log's place ends here too, since O_NOFOLLOW makes the open fail.
    if (log.get() < 0) {
        // No log yet is no problem: the station has written no board yet.
        if (errno != ENOENT)
            read.problem = QCoreApplication::translate("BenchLogFile", "Cannot open the bench log %1: %2")
                               .arg(m_path, systemError());
        return read;
    }
    struct stat status;
    if (fstat(log.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        read.problem = QCoreApplication::translate("BenchLogFile", "The bench log %1 is not a file").arg(m_path);
        return read;
    }
    // Device and inode tell whether it is still the same file; a size of 1200 with 5000 bytes
    // already read means it was cut short.
    if (!m_parser || status.st_dev != m_device || status.st_ino != m_inode || status.st_size < m_offset) {
        m_parser.emplace(m_station);
        m_device = status.st_dev;
        m_inode = status.st_ino;
        m_offset = 0;
        m_unread.clear();
        m_passingOver = false;
        m_linesPassedOver = 0;
        read.fromStart = true;
    }
    const qint64 end = std::min<qint64>(status.st_size, sizeLimit);
    const qint64 pieceEnd = std::min(end, m_offset + pieceSize);
    // The new bytes go after those of a line not ended yet, so that the piece is read in place.
    qsizetype filled = m_unread.size();
    // With 300 bytes left over and 5000 to read, the buffer grows to 5300 and reading starts at
    // byte 300.
    m_unread.resize(filled + (pieceEnd - m_offset));
    while (m_offset < pieceEnd) {
        const ssize_t got = pread(log.get(), m_unread.data() + filled, size_t(pieceEnd - m_offset), m_offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            read.problem = QCoreApplication::translate("BenchLogFile", "Cannot read the bench log %1: %2")
                               .arg(m_path, systemError());
            break;
        }
        // The file ended sooner than fstat said; what was read until then is still parsed.
        if (got == 0)
            break;
        filled += got;
        m_offset += got;
    }
    // Cuts off the part of the buffer that an error or an early end left unfilled.
    m_unread.truncate(filled);
    // A line for each line end at most, so that the list is allocated once.
    read.runs.reserve(m_unread.count('\n'));
    parseUnread(read.runs);
    // Settled before the messages below: a log over the size limit has a problem text too, yet its
    // pieces up to the limit are still to be read.
    read.more = m_offset < end && read.problem.isEmpty();
    if (status.st_size > sizeLimit)
        read.problem = QCoreApplication::translate("BenchLogFile", "Only the first GiB of the bench log %1 is shown")
                           .arg(m_path);
    else if (m_linesPassedOver > 0 && read.problem.isEmpty())
        read.problem = QCoreApplication::translate("BenchLogFile", "Lines of the bench log %1 longer than 256 KiB passed over: %2")
                           .arg(m_path)
                           .arg(m_linesPassedOver);
    return read;
}

void BenchLogFile::parseUnread(QList<LineRun> &runs)
{
    for (;;) {
        if (m_passingOver) {
            const qsizetype lineEnd = m_unread.indexOf('\n');
            m_passingOver = lineEnd < 0;
            // In "xxx", a line end and "ab", four bytes go and "ab" stays; with no line end all
            // goes, and the next call goes on passing over.
            m_unread.remove(0, m_passingOver ? m_unread.size() : lineEnd + 1);
        }
        m_unread.remove(0, m_parser->parse(m_unread, runs));
        // A rest within the limit waits for its line end; a longer one goes round once more to be
        // dropped.
        if (m_unread.size() <= lineLimit)
            return;
        m_passingOver = true;
        // Counted where the passing over begins, so a line spread over many pieces counts once.
        ++m_linesPassedOver;
    }
}
