/*
 * Reads a run's record, up to a limit, and returns its text, a problem, or both when the text is
 * cut. The file is checked and read through one descriptor, so a path replaced after the open does
 * not matter.
 */
#include "recordfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RecordText readRecord(const QString &path)
{
    RecordText record;
    if (path.isEmpty()) {
        record.problem = QCoreApplication::translate("RecordFile", "This run has no record");
        return record;
    }
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer, before fstat can refuse it.
    const int file = open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
        record.problem = QCoreApplication::translate("RecordFile", "Cannot open the record %1: %2")
                             .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return record;
    }
    struct stat status;
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(file);
        record.problem = QCoreApplication::translate("RecordFile", "The record %1 is not a file").arg(path);
        return record;
    }
    QByteArray bytes(std::min<qint64>(status.st_size, recordSizeLimit), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = read(file, bytes.data() + done, size_t(bytes.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        // A file that shrank since fstat ends early; the truncate below then drops the bytes never
        // filled.
        if (got <= 0)
            break;
        done += got;
    }
    close(file);
    bytes.truncate(done);
    record.text = QString::fromUtf8(bytes);
    // A record of 5 MiB comes back as its first 4 MiB together with this notice.
    if (status.st_size > recordSizeLimit)
        record.problem = QCoreApplication::translate("RecordFile", "Only the first 4 MiB of the record %1 are shown").arg(path);
    return record;
}
