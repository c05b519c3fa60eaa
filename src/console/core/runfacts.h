#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace console {

// What stm32flash printed about a write, each fact only if the tool printed it.
struct RunFacts
{
    std::optional<QString> deviceId;   // "0x0410", as printed
    std::optional<QString> deviceName; // "STM32F10xxx Medium-density", as printed
    std::optional<qint64> imageSize;   // bytes, from "Size :"
    std::optional<qint64> flashSize;   // bytes, from "- Flash : Up to 128KiB"
    // The last progress report: the address reached, as printed and as bytes past the start of
    // flash, and its percentage.
    std::optional<QString> reachedAddress;
    std::optional<qint64> bytesReached;
    std::optional<double> percent;
    bool verified = false; // the progress said "Wrote and verified"
    bool done = false;     // "Done." followed the writing
};

// Reads the facts from the tool's output as it came, on a terminal ("\r\n", "\r" between progress
// reports) or through a pipe.
RunFacts readRunFacts(QStringView output);

// The last "(45.67%)" in the text as 45.67, read as readRunFacts reads a progress report's
// percentage; none when the text holds no such progress.
std::optional<double> lastProgress(QStringView text);

} // namespace console
