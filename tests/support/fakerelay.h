#pragma once

#include <QByteArray>

#include <optional>

// The relay's end of a console window's socket, played by a test or a benchmark: it tells the
// window what a relay tells it, and keeps every request the window makes, so that each run the
// window asks for is counted.
class FakeRelay
{
public:
    FakeRelay();
    ~FakeRelay();
    FakeRelay(const FakeRelay &) = delete;
    FakeRelay &operator=(const FakeRelay &) = delete;

    // Taken over by the window it is given to.
    int windowSocket() const { return m_windowSocket; }

    bool tell(char kind, const QByteArray &payload);
    // A whole run: the rest of its output, then its end as "exit N MS" or "signal N MS", told as the
    // relay tells it: judged by all the tool printed since the last run, stopped where the window
    // asked for a stop, as a run that lifts read protection when the window asked
    // for one with "-k", and failed when the window said that the board was unplugged since the last
    // run; a port the tool could not open is one that does not exist. firmwareRead: the bytes of the
    // firmware the relay read before the tool started.
    bool tellRun(const QByteArray &output, const QByteArray &end, const std::optional<QByteArray> &firmwareRead = {});

    // Ends the relay's side, as a relay that is killed does.
    void hangUp();

    // Every request the window has sent so far, past the word that it has started.
    QByteArray requests();

private:
    int m_windowSocket = -1;
    int m_relaySocket = -1;
    QByteArray m_requests;
    qsizetype m_requestsJudged = 0; // the requests made before the last run was told
    bool m_liftsProtection = false;  // the window's latest run request was for "-k"
    QByteArray m_runOutput;          // told since the last run ended
};

// One message framed as the relay and its window frame every message.
QByteArray relayMessage(char kind, const QByteArray &payload);
