#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lineoutbox {

// Writes text into the folder under finalName whole or not at all: into temporaryName first
// (created anew, never through a link, for this user alone), synced, renamed over finalName, and the
// folder synced, so that a reader, or the next boot after a crash, finds the old file or the new one,
// never a part. exclusive: the temporary name must not exist (each writer has names of its own);
// otherwise a leftover of the same writer is replaced. synced false: neither the file nor the folder
// is synced, for what is of no use after a crash, so that the writer never waits on the disk; a
// reader still finds the old file or the new one. Returns why it failed, empty when written.
std::string writeWholeFile(int folder, const std::string &temporaryName, const std::string &finalName,
                           std::string_view text, bool exclusive, bool synced = true);

// The whole of a regular file of this user's in the folder, never through a link; nullopt when there
// is none such or it cannot be read.
std::optional<std::string> readOwnFile(int folder, const std::string &name);

// The names of the folder's entries that accept takes, in no order.
std::vector<std::string> entryNames(int folder, bool (*accept)(std::string_view name));

} // namespace lineoutbox
