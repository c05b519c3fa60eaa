/*
 * Shows the write's percentage on a bar, with a line for rate and time left below it. Each report
 * becomes a sample, timed by the run clock, from which m_timeLeft works out both figures.
 * restart() must come before a further run's first report, or the old samples would count towards
 * its rate.
 */
#include "progressview.h"

#include "partlayout.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

ProgressView::ProgressView(QWidget *parent)
    : QWidget(parent)
    , m_bar(new QProgressBar(this))
    , m_rateLine(new QLabel(this))
{
    m_bar->setObjectName(QStringLiteral("progress"));
    m_bar->setAccessibleName(QCoreApplication::translate("ConsoleWindow", "Write progress"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);

    m_rateLine->setObjectName(QStringLiteral("rateLine"));
    m_rateLine->setAccessibleName(QCoreApplication::translate("ConsoleWindow", "Rate and time left"));
    m_rateLine->setTextFormat(Qt::PlainText);
    // Shown with the progress only: empty, it would leave a blank line above the verdict.
    m_rateLine->hide();

    QBoxLayout *layout = partLayout(this, QBoxLayout::TopToBottom);
    layout->addWidget(m_bar);
    layout->addWidget(m_rateLine);
    m_runClock.start();
}

void ProgressView::restart()
{
    m_timeLeft = console::TimeLeft();
    m_percent.reset();
    m_bar->setValue(0);
    finish();
    m_runClock.restart();
}

void ProgressView::showPercent(double percent, std::optional<qint64> imageSize)
{
    // The fraction is cut off, so 99.7 shows as 99 and the bar fills at 100 only; m_percent keeps
    // the exact value.
    m_bar->setValue(int(percent));
    m_percent = percent;
    const qint64 nowMs = m_runClock.elapsed();
    m_timeLeft.addSample(nowMs, percent);
    m_rateLine->setText(console::timeLeftLine(m_timeLeft.percentPerSecond(), imageSize, m_timeLeft.remainingMs(nowMs)));
    m_rateLine->show();
}

// The bar and m_percent stay as they are, so percent() still tells how far the run came.
void ProgressView::finish()
{
    m_rateLine->clear();
    m_rateLine->hide();
}
