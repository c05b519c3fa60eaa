#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <vector>

// What the flash and gang benchmarks start from: the number of rounds given as the first argument,
// consoles that quit once the tool has ended and their last state is painted, and a firmware image
// of random bytes in a temporary folder. Needs the application object.
class FlashBench
{
public:
    FlashBench(int defaultRounds, qsizetype imageSize);

    // False when the image could not be written.
    bool isValid() const { return !image.isEmpty(); }
    QString filePath(const QString &name) const { return m_files.filePath(name); }

private:
    QTemporaryDir m_files;

public:
    const int rounds;
    const QString firmwarePath;
    const QByteArray image;
};

double median(std::vector<double> samples);
