#pragma once

#include <string>

namespace lineoutbox {

// The sender's program, installed beside the relay.
constexpr char senderProgramName[] = "quellart-line-sender";
// The argument by which the sender puts itself in the background: it forks, and its first process
// ends at once, so that no Quellart process keeps it as a child to wait for.
constexpr char senderDetachArgument[] = "--detach";

// Starts programFolder/quellart-line-sender for the line folder in runtimeFolder, with the
// environment given (where the state folder and, in test builds, the station file are found), as a
// program and its arguments, never through a shell, in a session of its own with its streams on
// /dev/null. Returns once it is in the background: 0, or the errno of the failed start. A sender
// that finds another running ends at once, so every Quellart process may start one each time.
int startSender(const std::string &programFolder, const std::string &runtimeFolder, char *const *environment);

} // namespace lineoutbox
