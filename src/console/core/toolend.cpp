/*
 * Turns the relay's end payload into the window's ToolEnd, with its text in Qt strings, and tells
 * from the result's words whether the run failed or was verified.
 */
#include "toolend.h"

#include "judgement.h"
#include "runend.h"

namespace console {

namespace {

QString fromLocal8Bit(std::string_view text)
{
    return QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
}

} // namespace

bool ToolEnd::failed() const
{
    // Any result but these three counts as failed, a word this list does not know included.
    return result != QLatin1String(runlog::resultWords(runlog::Result::Written))
        && result != QLatin1String(runlog::resultWords(runlog::Result::WrittenNotVerified))
        && result != QLatin1String(runlog::resultWords(runlog::Result::ProtectionRemoved));
}

bool ToolEnd::verified() const
{
    return result == QLatin1String(runlog::resultWords(runlog::Result::Written));
}

ToolEnd toolEnd(std::string_view payload)
{
    const relay::protocol::RunEnd end = relay::protocol::parseEndPayload(payload);
    ToolEnd told;
    told.crashed = end.crashed;
    // After a crash the status is set to 0, so crashed has to be looked at too, as diagnose()
    // does.
    told.exitStatus = end.crashed ? 0 : end.status;
    told.ranMs = end.ranMs;
    told.result = fromLocal8Bit(end.result);
    // An empty hash becomes no value rather than an empty string.
    if (!end.firmwareSha256.empty())
        told.firmwareSha256 = QString::fromLatin1(end.firmwareSha256.data(), qsizetype(end.firmwareSha256.size()));
    told.firmwareChanged = end.firmwareChanged;
    told.unplugged = end.unplugged;
    told.refusedTooLarge = end.refusedTooLarge;
    told.firmwareBytes = end.firmwareBytes;
    return told;
}

} // namespace console
