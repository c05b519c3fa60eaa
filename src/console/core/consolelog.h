#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace console {

// A word of a command, such as a path, as the console shows it: on one line, with control
// characters spelled out.
QString printableWord(const QString &word);

// The command as the console shows it and a user would type it: each word on one line, with
// control characters spelled out, and quoted where it holds blanks.
QString printableCommandLine(const QString &program, const QStringList &arguments);

// What a saved or copied log of one run holds, so that it tells on its own which firmware went into
// which board and how that ended.
struct ConsoleLog
{
    QString program;
    QStringList arguments;
    // The firmware the run writes; empty for a run that writes none.
    QString firmwarePath;
    // Its SHA-256 in hex, or nothing when the file could not be read.
    std::optional<QString> firmwareSha256;
    // Without a fingerprint: the file is no longer there at all, rather than unreadable.
    bool firmwareGone = false;
    // The output as the window shows it.
    QString output;
    // The verdict's heading and detail once the run has ended; nothing while it runs.
    std::optional<QString> verdictHeading;
    QString verdictDetail;
};

// The log as plain text ending with a line end: the command, the firmware and its fingerprint, the
// output, the verdict.
QString consoleLogText(const ConsoleLog &log);

} // namespace console
