/*
 * Supplies Qt with accessible interfaces for two console widgets through a factory that picks by
 * class name. The verdict's heading and detail are fetched from the panel at each query, so no
 * copy can go stale.
 */
#include "consoleaccessibility.h"

#include "consolewindow.h"
#include "verdictpanel.h"

#include <QAccessibleWidget>

namespace {

class VerdictAccessible : public QAccessibleWidget
{
public:
    explicit VerdictAccessible(VerdictPanel *panel)
        : QAccessibleWidget(panel, QAccessible::AlertMessage)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto *panel = static_cast<const VerdictPanel *>(widget());
        if (t == QAccessible::Name)
            return panel->heading();
        if (t == QAccessible::Description)
            return panel->detail();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *consoleInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("ConsoleWindow"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    if (className == QLatin1String("VerdictPanel"))
        return new VerdictAccessible(static_cast<VerdictPanel *>(object));
    // Null tells Qt that this factory has nothing for the class, so it looks further.
    return nullptr;
}

} // namespace

void installConsoleAccessibility()
{
    QAccessible::installFactory(consoleInterface);
}
