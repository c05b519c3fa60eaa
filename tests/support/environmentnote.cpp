/*
 * Writes the shell scripts that note their environment and reads the notes back, with both sides
 * of a comparison passing through the same filter and sort.
 */
#include "environmentnote.h"

#include "shellscript.h"

#include <QDir>

#include <QFile>

QByteArray environmentNotingScript(const QString &notePath)
{
    const QByteArray note = QFile::encodeName(notePath);
    // The rename puts the finished note in place in one step. notePath stands in single quotes, so
    // it must not contain one.
    return "/usr/bin/env -0 > '" + note + ".tmp'\n/bin/mv '" + note + ".tmp' '" + note + "'\n";
}

QStringList notedEnvironment(const QString &notePath)
{
    QFile note(notePath);
    if (!note.open(QIODevice::ReadOnly))
        return {};
    QStringList entries;
    // env -0 ends each entry with a NUL, so values with line breaks stay whole and the last piece
    // is empty.
    for (const QByteArray &entry : note.readAll().split('\0')) {
        if (!entry.isEmpty())
            entries << QString::fromLocal8Bit(entry);
    }
    return comparableEnvironment(entries);
}

QStringList comparableEnvironment(QStringList entries)
{
    entries.removeIf([](const QString &entry) { return entry.startsWith(QLatin1String("PWD=")); });
    entries.sort();
    return entries;
}

QString relayWithNotingChildren(const QString &relayPath, const QString &folder)
{
    const QDir directory(folder);
    const QString relay = directory.filePath(QStringLiteral("quellart-console"));
    // QFile::copy does not overwrite, so a second call for the same folder returns an empty path.
    if (!QFile::copy(relayPath, relay)
        || !writeShellScript(directory.filePath(QStringLiteral("quellart-console-view")),
                             environmentNotingScript(directory.filePath(QStringLiteral("window-saw"))))
        || !writeShellScript(directory.filePath(QStringLiteral("stm32flash")),
                             environmentNotingScript(directory.filePath(QStringLiteral("tool-saw")))))
        return {};
    return relay;
}
