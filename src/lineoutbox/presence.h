#pragma once

namespace lineoutbox {

class LineFolder;

// How long a process tries to show itself present: the sender holds the presence lock exclusively
// only in the moment it ends, having found no one present.
constexpr int presenceWaitMs = 2000;

// A Quellart process's presence, for as long as the object lives: a shared lock on the line folder's
// present.lock. The sender ends once it finds no one holding it. The lock file is close-on-exec, so
// that no program this process starts holds the presence on.
class Presence
{
public:
    explicit Presence(const LineFolder &folder);
    ~Presence();
    Presence(const Presence &) = delete;
    Presence &operator=(const Presence &) = delete;

    // Whether the lock is held: false when the folder is not to be used, or the sender held the lock
    // for all of presenceWaitMs.
    bool held() const { return m_held; }

private:
    int m_file = -1;
    bool m_held = false;
};

} // namespace lineoutbox
