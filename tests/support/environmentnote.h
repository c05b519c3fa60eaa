#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A stand-in program, as a shell script's body, that writes the environment it was given to
// notePath, whole once it is there.
QByteArray environmentNotingScript(const QString &notePath);

// The environment the stand-in noted, NAME=value entries sorted, without what the shell adds of its
// own (PWD); empty while there is no note.
QStringList notedEnvironment(const QString &notePath);

// The entries as notedEnvironment gives them, to compare with it.
QStringList comparableEnvironment(QStringList entries);

// Copies the relay at relayPath into the folder, beside a stand-in window (quellart-console-view)
// and tool (stm32flash) that note the environment each was given, in window-saw and tool-saw.
// Returns the copy's path, empty when it could not be made.
QString relayWithNotingChildren(const QString &relayPath, const QString &folder);
