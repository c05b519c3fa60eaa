#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class LineWindow;

// For measurements and tests only, in builds with the measuring hooks: every half second, what the
// window shows, read off its widgets (the totals' texts, the Pareto's bars as drawn, the chart in
// front and the ports' rows), written whole into a file, so that a script driving the real program
// on a display can check the screen against the truth. The installed program has no such file.
class ShownFigures : public QObject
{
public:
    ShownFigures(const LineWindow &window, const QString &path);

private:
    void write() const;

    const LineWindow &m_window;
    const QString m_path;
    QTimer m_timer;
};
