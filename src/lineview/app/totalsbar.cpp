/*
 * Sets four labels in a row and fills them from one set of totals. The object names passed to
 * addFigure are also what ShownFigures looks the labels up by, so the two have to change together.
 */
#include "totalsbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

TotalsBar::TotalsBar(QWidget *parent) : QWidget(parent)
{
    new QHBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    // The figures apart enough to be read as four.
    layout()->setSpacing(fontMetrics().averageCharWidth() * 4);
    m_written = addFigure(QStringLiteral("written"));
    m_failed = addFigure(QStringLiteral("failed"));
    m_yield = addFigure(QStringLiteral("yield"));
    m_protectionRemoved = addFigure(QStringLiteral("protectionRemoved"));
    // layout() returns the base type, which has no addStretch; the stretch takes the spare width
    // and keeps the figures together.
    static_cast<QHBoxLayout *>(layout())->addStretch();
    // Has to follow the four addFigure calls, as it writes through their pointers; default totals
    // fill the labels until the first count.
    showTotals({});
}

QLabel *TotalsBar::addFigure(const QString &name)
{
    auto *figure = new QLabel(this);
    figure->setObjectName(name);
    // Large enough to read from a step back.
    QFont font = figure->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    figure->setFont(font);
    figure->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout()->addWidget(figure);
    return figure;
}

void TotalsBar::showTotals(const LineTotals &totals)
{
    const QLocale locale;
    m_written->setText(tr("Written: %1").arg(locale.toString(totals.written)));
    m_failed->setText(tr("Failed: %1").arg(locale.toString(totals.failed)));
    const std::optional<double> yield = totals.yield();
    // The yield is a fraction, so 0.987 is shown as 98.7; with no value the text says so instead
    // of showing a number.
    m_yield->setText(yield ? tr("Yield: %1 %").arg(locale.toString(*yield * 100, 'f', 1)) : tr("Yield: none yet"));
    m_protectionRemoved->setText(tr("Read protection removed: %1").arg(locale.toString(totals.protectionRemoved)));
    // Set anew each time, so that a screen reader hears the current figure.
    for (QLabel *figure : {m_written, m_failed, m_yield, m_protectionRemoved})
        figure->setAccessibleName(figure->text());
}
