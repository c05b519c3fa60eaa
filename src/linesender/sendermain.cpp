// quellart-line-sender: the one connection of a station to the line's MQTT broker, for all of the
// user's Quellart processes. Started by each of them (see lineoutbox::startSender); ends at once
// when another sender runs, when the station file names no broker, or is refused; otherwise sends
// the outbox and publishes the station's presence and ports until no Quellart process is left.
#include "benchlog.h"
#include "linefolder.h"
#include "linesender.h"
#include "outbox.h"
#include "runid.h"
#include "senderlock.h"
#include "senderstart.h"
#include "senderstate.h"
#include "stationsettings.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <mosquitto.h>
#include <optional>
#include <utility>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

// Tells the consoles why nothing will be sent, and ends.
int refuse(const lineoutbox::LineFolder &folder, lineoutbox::SenderProblem problem)
{
    lineoutbox::writeSenderState(folder, {false, static_cast<long long>(time(nullptr)), problem});
    return 0;
}

// The end signals, to be read from a descriptor in the sender's poll loop rather than run as
// handlers at any instant.
int endSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // Ignored by the process that started the sender, a signal would never reach the descriptor.
        std::signal(signal, SIG_DFL);
        sigaddset(&signals, signal);
    }
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    return signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
}

int send(const lineoutbox::LineFolder &folder, std::optional<linesender::SenderLock> &lock)
{
    const std::string clientSuffix = lineoutbox::newRunId().substr(0, 8);
    linesender::StationSettings settings = linesender::readStationSettings(clientSuffix);
    if (settings.outcome == linesender::StationSettings::Outcome::Refused)
        return refuse(folder, settings.problem);
    if (settings.outcome == linesender::StationSettings::Outcome::NoBroker)
        return 0;

    const std::string state = runlog::stateDirectory();
    if (state.empty())
        return 1;
    lineoutbox::Outbox outbox(lineoutbox::outboxPath(state));
    if (outbox.descriptor() < 0)
        return 1;
    outbox.removeLeftovers();
    const int signals = endSignals();
    if (signals < 0)
        return 1;
    std::signal(SIGPIPE, SIG_IGN);
    mosquitto_lib_init();
    linesender::LineSender sender(folder, outbox, std::move(settings), clientSuffix, signals);
    const int status = sender.run();
    // The sender's lock goes first: a sender started meanwhile may take over before this one has
    // let the presence lock go, so that the process that started it is not kept waiting.
    lock.reset();
    mosquitto_lib_cleanup();
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool detach = argc == 3 && std::strcmp(argv[1], lineoutbox::senderDetachArgument) == 0;
    if (argc != 2 && !detach) {
        std::fprintf(stderr, "usage: %s [%s] RUNTIME_FOLDER\n", argc > 0 ? argv[0] : lineoutbox::senderProgramName,
                     lineoutbox::senderDetachArgument);
        return 2;
    }
    // The first process ends at once, so that the Quellart process that started the sender waits
    // for nothing; the sender lives on as its own.
    if (detach) {
        const pid_t sender = fork();
        if (sender < 0)
            return 1;
        if (sender > 0)
            _exit(0);
    }
    const lineoutbox::LineFolder folder(argv[argc - 1]);
    if (folder.descriptor() < 0) {
        std::fprintf(stderr, "%s\n", folder.problem().c_str());
        return 1;
    }
    std::optional<linesender::SenderLock> lock(std::in_place, folder);
    if (!lock->held())
        return 0;
    return send(folder, lock);
}
