#pragma once

#include "linerun.h"

#include <QByteArray>
#include <QList>

#include <string>

// Runs as a bench log, in the bench log's own format, header first: what a spreadsheet made from the
// station's bench log reads, for the runs the line view shows. Made a run at a time, so that the
// runs need not all be at hand at once.
class BenchLogText
{
public:
    BenchLogText();
    void add(const LineRun &run);
    QByteArray text() const;

private:
    std::string m_text;
};
