/*
 * Supplies random firmware images and the median of a set of samples, as two independent
 * functions.
 */
#include "benchimage.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>

QByteArray writeRandomImage(const QString &path, qsizetype size)
{
    QByteArray image(size, Qt::Uninitialized);
    // Fills whole 32-bit words, so size must be a multiple of 4.
    QRandomGenerator::global()->generate(reinterpret_cast<quint32 *>(image.data()),
                                         reinterpret_cast<quint32 *>(image.data() + image.size()));
    QFile firmware(path);
    if (!firmware.open(QIODevice::WriteOnly) || firmware.write(image) != image.size())
        return {};
    return image;
}

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const size_t middle = samples.size() / 2;
    // Needs at least one sample; with four, averages those at 1 and 2.
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}
