#pragma once

#include "diagnosis.h"
#include "runfacts.h"

#include <QString>
#include <QStringList>

namespace console {

// What the window says of a run the relay has judged: the judgement in words, the facts the tool
// printed, which firmware went in, and the hint that explains a failure.
struct RunVerdict
{
    bool failed = true;
    bool verified = false; // written whole and read back
    QString detail;        // the lines under the verdict's heading
    QString command;       // one the hint asks the user to run, shown with a Copy button
    bool readProtected = false;
    // Whatever the tool made of it, the board holds part of the image at most: unplugged, or
    // written from a file that changed under the tool.
    bool boardChanged = false;
};

// program and writeArguments: the console's write; runArguments: those of the run that ended.
// output: what the window kept of the run's output, where the words that explain a failure are.
RunVerdict runVerdict(const QString &program, const QStringList &writeArguments, const QStringList &runArguments,
                      const relay::protocol::RunEnd &end, const QString &output,
                      const std::function<ports::PortFacts()> &portFacts);

} // namespace console
