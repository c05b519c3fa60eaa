#pragma once

#include <QString>
#include <QStringList>

namespace flashjob {

// Shown before every start of the tool; with the progress window off it adds a second line after a
// lone carriage return.
QString powerCycleNotice(bool showProgress);

QString openCancelledNotice();

// That the tool was not found on PATH nor in the folders, one a line, and the command that installs it.
QString toolNotFoundNotice(const QString &toolName, const QStringList &searchedDirectories);

QString emptyFirmwareNotice(const QString &firmwarePath);

// A file larger than any chip's flash, refused before anything reads it: by the window that would
// start the write, or by the console where the file grew since.
QString tooLargeFirmwareNotice(const QString &firmwarePath);

// On a station that names its released firmware: the file chosen is another, or its bytes are not
// the released ones.
QString releasedFirmwareNotice(const QString &firmwarePath, const QString &releasedPath);

// For a firmware path that leads to a folder, device, FIFO or socket; kindWords says which.
QString irregularFirmwareNotice(const QString &firmwarePath, const QString &kindWords);

QString processNotStartedNotice(const QString &program, const QString &reason);

} // namespace flashjob
