/*
 * Saves a chart widget as the pixels it shows, or by painting it anew into an SVG.
 */
#include "chartexport.h"

#include <QChartView>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>

bool saveChartPng(QChartView *chart, const QString &path)
{
    return chart->grab().save(path, "PNG");
}

bool saveChartSvg(QChartView *chart, const QString &path)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(chart->size());
    // The same size as above, so that one SVG unit is one pixel of the view.
    svg.setViewBox(QRect(QPoint(0, 0), chart->size()));
    svg.setTitle(chart->accessibleName());
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    chart->render(&painter);
    return painter.end();
}
