#pragma once

#include "diagnosis.h"

#include <QString>
#include <QStringList>

// A run of the real stm32flash kept under transcripts/ (made by transcripts/capture): the
// arguments it was given, everything it wrote to its terminal, and how it ended.
struct Transcript
{
    bool loaded = false;
    QStringList arguments;
    QString output;
    console::ToolEnd end;
};

Transcript loadTranscript(const QString &name);
