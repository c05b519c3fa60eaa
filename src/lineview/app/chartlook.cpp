/*
 * Keeps the charts' colours in one place and puts them on a chart or a line series.
 */
#include "chartlook.h"

#include <QAbstractAxis>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QPen>

namespace chartlook {

// Contrast on white: 7.4:1, 6.6:1, 9.3:1 and 8.3:1.
QColor written() { return QColor(0x1b, 0x5e, 0x20); }
QColor failed() { return QColor(0xb0, 0x00, 0x20); }
QColor causeBar() { return QColor(0x1f, 0x4e, 0x79); }
QColor cumulative() { return QColor(0x6a, 0x1b, 0x9a); }

namespace {
QColor text() { return QColor(0x20, 0x20, 0x20); }
} // namespace

// Colours the axes the chart has at the time of the call, so it has to come after addAxis(): an
// axis added later keeps its own colours.
void apply(QChart *chart)
{
    chart->setBackgroundBrush(Qt::white);
    chart->setTitleBrush(text());
    chart->legend()->setLabelColor(text());
    chart->legend()->setAlignment(Qt::AlignBottom);
    const QList<QAbstractAxis *> axes = chart->axes();
    for (QAbstractAxis *axis : axes) {
        axis->setLabelsColor(text());
        axis->setTitleBrush(text());
        axis->setLinePenColor(text());
    }
}

void styleLine(QLineSeries *series, const QColor &colour)
{
    QPen pen(colour);
    // A width with a fraction needs setWidthF(); setWidth() takes whole numbers.
    pen.setWidthF(2.5);
    series->setPen(pen);
}

} // namespace chartlook
