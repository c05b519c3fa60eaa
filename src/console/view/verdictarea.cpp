#include "verdictarea.h"

#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>

#include <algorithm>

VerdictArea::VerdictArea(QWidget *verdict, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("verdictArea"));
    setAccessibleName(QCoreApplication::translate("ConsoleWindow", "Result and hint"));
    // Arrow and page keys scroll it where the verdict does not fit.
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The verdict wraps to the width it is given.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room to spare goes to the output.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setWidget(verdict);
}

QSize VerdictArea::sizeHint() const
{
    const QWidget *verdict = widget();
    return {verdict->sizeHint().width(), verdict->heightForWidth(width() - 2 * frameWidth())};
}

QSize VerdictArea::minimumSizeHint() const
{
    return {widget()->minimumSizeHint().width(), std::min(sizeHint().height(), 3 * fontMetrics().lineSpacing())};
}

bool VerdictArea::eventFilter(QObject *watched, QEvent *event)
{
    // A new verdict has other lines: the window makes room for them.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

void VerdictArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
}
