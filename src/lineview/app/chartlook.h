#pragma once

#include <QColor>

class QChart;
class QLineSeries;

// The charts' colours: dark on white, each with 4.5:1 and more against the white, whatever the
// desktop's palette, so that a chart reads on a screen and on a printed page alike.
namespace chartlook {
QColor written();
QColor failed();
QColor causeBar();
QColor cumulative();
// White background, dark text and axes.
void apply(QChart *chart);
void styleLine(QLineSeries *series, const QColor &colour);
} // namespace chartlook
