#pragma once

#include <QString>

// The whole of a file as UTF-8 text; empty when it cannot be read.
QString readTextFile(const QString &path);
