#pragma once

#include "portseen.h"
#include "runfacts.h"

#include <QString>
#include <QStringList>

// A run of the real stm32flash kept under transcripts/ (made by transcripts/capture): the
// arguments it was given, everything it wrote to its terminal, and how it ended.
struct Transcript
{
    bool loaded = false;
    QStringList arguments;
    QString output;
    int waitStatus = 0; // how the tool ended, as waitpid() gives it
    // Judged as the relay judges a run, from the whole output and how the tool ended.
    relay::protocol::RunEnd end;

    // Judges the run again, after a test has changed its output or how it ended, or with its port as
    // the relay sees it where the tool could not open it (without: a port that does not exist).
    void judge(const runlog::PortSeen &port = {});
};

Transcript loadTranscript(const QString &name);
