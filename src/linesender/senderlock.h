#pragma once

namespace lineoutbox {
class LineFolder;
}

namespace linesender {

// How long a new sender waits for the lock: an old one may still be ending.
constexpr int senderLockWaitMs = 3000;

// The one sender of the user: an exclusive lock on the line folder's sender.lock, held for the
// sender's whole life and let go only when the object ends.
class SenderLock
{
public:
    explicit SenderLock(const lineoutbox::LineFolder &folder);
    ~SenderLock();
    SenderLock(const SenderLock &) = delete;
    SenderLock &operator=(const SenderLock &) = delete;

    // false when another sender held it for all of senderLockWaitMs, or it could not be opened.
    bool held() const { return m_held; }

private:
    int m_file = -1;
    bool m_held = false;
};

} // namespace linesender
