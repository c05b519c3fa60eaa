#pragma once

#include "portfacts.h"
#include "runfacts.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace console {

// Plain-language explanations of a stm32flash run that went wrong: the relay's cause decides which
// applies; what the tool printed, how it ended and what can be seen of the port without opening it
// give its details.

struct Diagnosis
{
    QString verdict;       // set only where the tool's own status misleads
    QString hint;          // the next step for the user; empty when no cause is recognised
    // A command the hint asks the user to run in a terminal, program first: shown whole, on a line of
    // its own, to be copied as it stands.
    QStringList command;
    // The chip refused to be erased, as a read-protected chip does: lifting the protection may help.
    bool readProtected = false;
};

// The run is judged by the relay, from the whole output, its cause with it; the output here is what
// the window kept of it, where the tool's words that name an address or an ID are. Port facts are
// asked for only where the port is what failed, or may be: finding them walks through /proc.
Diagnosis diagnose(const QStringList &toolArguments, const QString &output, const relay::protocol::RunEnd &end,
                   const std::function<ports::PortFacts()> &portFacts);

} // namespace console
