#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <string_view>

namespace console {

// How the tool ended, and the run as the relay judged it for its record and the bench log.
struct ToolEnd
{
    bool crashed = false;
    int exitStatus = 0;
    qint64 ranMs = 0; // from the tool's start to its end
    // The bench log's result, "written", "failed", ...; a run the relay did not judge failed.
    QString result{};
    // The firmware's SHA-256 of the bytes read before the tool started; none without a firmware
    // that could be read.
    std::optional<QString> firmwareSha256{};
    bool firmwareChanged = false; // the file changed while the tool wrote it
    bool unplugged = false;       // the board was unplugged while the tool ran
    bool refusedTooLarge = false; // not started: the firmware is larger than any chip's flash
    qint64 firmwareBytes = -1;    // of a firmware refused, its size; of one read, the bytes read

    bool failed() const;
    // Written whole and read back.
    bool verified() const;
};

// The run's end as the relay's Ended message tells it.
ToolEnd toolEnd(std::string_view payload);

} // namespace console
