/*
 * A label that acts as a link: it shows a hand cursor and emits clicked on a left-button release.
 */
#include "linklabel.h"

#include "linklabelaccessible.h"

#include <QAccessible>
#include <QMouseEvent>

namespace {

QAccessibleInterface *linkInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("LinkLabel"))
        return new LinkLabelAccessible(static_cast<LinkLabel *>(object));
    return nullptr;
}

} // namespace

LinkLabel::LinkLabel(QWidget *parent)
    : QLabel(parent)
{
    // A static initialiser runs once, so further labels do not install the factory again.
    static const bool installed = (QAccessible::installFactory(linkInterface), true);
    Q_UNUSED(installed);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Dragging off the label before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
