#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Writes a firmware image of random bytes to path and returns it; empty when it cannot be written.
QByteArray writeRandomImage(const QString &path, qsizetype size);

double median(std::vector<double> samples);
