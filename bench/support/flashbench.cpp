/*
 * Does a benchmark's setup in one constructor: it builds the image path, writes the image there
 * and keeps the bytes, which stay empty on failure, as isValid() tests.
 */
#include "flashbench.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

namespace {

int roundsAsked(int defaultRounds)
{
    const QStringList arguments = QCoreApplication::arguments();
    // Text that is not a number parses as 0 and so gives one round.
    return arguments.size() > 1 ? std::max(1, arguments.at(1).toInt()) : defaultRounds;
}

QByteArray writeRandomImage(const QString &path, qsizetype size)
{
    QByteArray image(size, Qt::Uninitialized);
    QRandomGenerator::global()->generate(reinterpret_cast<quint32 *>(image.data()),
                                         reinterpret_cast<quint32 *>(image.data() + image.size()));
    QFile firmware(path);
    if (!firmware.open(QIODevice::WriteOnly) || firmware.write(image) != image.size())
        return {};
    return image;
}

} // namespace

// Members initialise in declaration order, so m_files must stay declared before firmwarePath, and
// firmwarePath before image.
FlashBench::FlashBench(int defaultRounds, qsizetype imageSize)
    : rounds(roundsAsked(defaultRounds))
    , firmwarePath(m_files.filePath(QStringLiteral("image.bin")))
    , image(writeRandomImage(firmwarePath, imageSize))
{
    // Only processes started afterwards can inherit this, so build the object before starting a
    // console.
    qputenv("QUELLART_CONSOLE_EXIT_WHEN_DONE", "1");
}

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}
