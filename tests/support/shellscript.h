#pragma once

#include <QByteArray>
#include <QString>

// Writes an executable /bin/sh script with the given body, for fake tools; false if it cannot.
bool writeShellScript(const QString &path, const QByteArray &body);
