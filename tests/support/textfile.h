#pragma once

#include <QByteArray>
#include <QString>

// The whole of a file as UTF-8 text; empty when it cannot be read.
QString readTextFile(const QString &path);

// Makes the file hold exactly these bytes; false when it cannot be written whole.
bool writeFile(const QString &path, const QByteArray &bytes);
