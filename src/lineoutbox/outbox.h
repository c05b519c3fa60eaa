#pragma once

#include "linedelivery.h"
#include "ownfolder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lineoutbox {

// A temporary file older than this is the leftover of a put that was killed, no put takes so long.
constexpr int leftoverAgeSeconds = 60;

// <state>/outbox: the results waiting for the broker, under the run log's state folder.
std::string outboxPath(const std::string &stateDirectory);

// What a put did: the name the result has in the outbox, or why it is not there.
struct Put
{
    std::string name;
    std::string problem; // empty when the result is in the outbox, written whole and synced
};

// The results that have not reached the line's broker yet, one file each in a folder of this user's
// alone (see runlog::OwnFolder), named "<20 digits of nanoseconds since the epoch>-<run id>.json" so
// that the names' order is the results' age. Only names of exactly that form are read or removed:
// whatever else is in the folder is never touched. Processes share it through the file system alone:
// the relays put, the one sender of the user reads and removes.
class Outbox
{
public:
    // The folder at path, made for this user where it is missing; it and the folder that holds it
    // are checked as our own.
    explicit Outbox(const std::string &path);

    // -1 when the outbox is not to be used; problem() says why.
    int descriptor() const { return m_folder.descriptor(); }
    const std::string &problem() const { return m_folder.problem(); }

    // Puts the message of the run whole: written under a temporary name, synced, renamed to its
    // final name and the folder synced, so that a crash at any instant leaves the result whole or
    // not there, never a part of it. Refused when the run id is not one, or when the outbox would
    // hold more than relay::protocol::outboxCapacityBytes, so that a broker down for weeks cannot
    // fill the disk; nothing in it is ever dropped.
    Put put(std::string_view runId, std::string_view message);

    // The names of the waiting results, oldest first.
    std::vector<std::string> list() const;
    // The message under the name; nullopt when it is not a result's name or cannot be read.
    std::optional<std::string> read(const std::string &name) const;
    // Removes the result under the name, once the broker has acknowledged it; false when the name is
    // not a result's or it was not there.
    bool remove(const std::string &name);
    // How many bytes the waiting results take.
    std::uint64_t bytes() const;
    // Whether the run's result is still waiting.
    bool holds(std::string_view runId) const;
    // Removes the temporary files of puts that were killed before they were done, those older than
    // leftoverAgeSeconds; a put in progress is younger.
    void removeLeftovers();

    // Whether the name is a result's: "<20 digits>-<run id>.json".
    static bool isResultName(std::string_view name);
    // The run id in a result's name.
    static std::string_view runIdOf(std::string_view resultName);

private:
    runlog::OwnFolder m_folder;
};

} // namespace lineoutbox
