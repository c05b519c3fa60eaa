#pragma once

#include "portfacts.h"
#include "runfacts.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace console {

// Plain-language explanations of a stm32flash run that went wrong, from what the tool printed, how
// it ended, and what can be seen of the port without opening it.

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

// The run is judged by the relay, from the whole output; the output here is what the window kept of
// it, where the tool's words that explain a failure are. Port facts are asked for only when the port
// is what failed: finding them walks through /proc.
Diagnosis diagnose(const QStringList &toolArguments, const QString &output, const relay::protocol::RunEnd &end,
                   const std::function<ports::PortFacts()> &portFacts);

} // namespace console
