#pragma once

#include "linerun.h"

#include <QByteArray>
#include <QList>

// The runs as a bench log, in the bench log's own format, header first: what a spreadsheet made
// from the station's bench log reads, for the runs the line view shows.
QByteArray runsAsBenchLog(const QList<const LineRun *> &runs);
