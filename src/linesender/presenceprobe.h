#pragma once

namespace lineoutbox {
class LineFolder;
}

namespace linesender {

// The sender's look at the line folder's present.lock, which every Quellart process holds shared
// while it lives: when the sender can lock it exclusively, no one is left.
class PresenceProbe
{
public:
    explicit PresenceProbe(const lineoutbox::LineFolder &folder);
    ~PresenceProbe();
    PresenceProbe(const PresenceProbe &) = delete;
    PresenceProbe &operator=(const PresenceProbe &) = delete;

    // Whether no Quellart process is present just now. The lock is let go at once, so that a
    // process starting meanwhile is not kept waiting.
    bool nobodyPresent();
    // Takes the lock and keeps it until the object ends, so that no process shows itself present
    // while the sender ends; false when someone is present after all.
    bool holdForEnd();

private:
    int m_file = -1;
};

} // namespace linesender
