/*
 * A plain widget that presents itself to assistive tools as a window.
 */
#include "tform.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface *frameInterface(const QString &className, QObject *object)
{
    // Qt tries the superclass names too, so this also matches a derived form.
    if (className == QLatin1String("TForm"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

TForm::TForm(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    static const bool installed = (QAccessible::installFactory(frameInterface), true);
    Q_UNUSED(installed);
}
