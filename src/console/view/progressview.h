#pragma once

#include "timeleft.h"

#include <QElapsedTimer>
#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;

// How far the write has come, as the tool reports it, with the rate and the time left under it
// while the run goes on.
class ProgressView : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressView(QWidget *parent = nullptr);

    // A new run, from now on.
    void restart();
    // imageSize: the image's size, once the tool has printed it.
    void showPercent(double percent, std::optional<qint64> imageSize);
    // The run has ended: the rate and the time left say nothing any more.
    void finish();
    std::optional<double> percent() const { return m_percent; }
    // Since the run started.
    qint64 elapsedMs() const { return m_runClock.elapsed(); }

private:
    QProgressBar *m_bar;
    QLabel *m_rateLine;
    console::TimeLeft m_timeLeft;
    QElapsedTimer m_runClock;
    std::optional<double> m_percent;
};
