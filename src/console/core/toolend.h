#pragma once

#include <QtGlobal>

namespace console {

// How the tool ended, as the relay reports it.
struct ToolEnd
{
    bool crashed = false;
    int exitStatus = 0;
    qint64 ranMs = 0; // from the tool's start to its end
};

} // namespace console
