#pragma once

#include <QString>

class QChartView;

// A chart as the view shows it, as a picture for a report: a PNG of its pixels, or an SVG that
// stays sharp at any size. False when the file could not be written.
bool saveChartPng(QChartView *chart, const QString &path);
bool saveChartSvg(QChartView *chart, const QString &path);
