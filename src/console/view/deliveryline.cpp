/*
 * A label that stays hidden until a delivery is reported, then shows its text until the next run
 * clears it.
 */
#include "deliveryline.h"

#include "linedeliverytext.h"

#include <QDateTime>

DeliveryLine::DeliveryLine(QWidget *parent)
    : ElidingLabel(parent)
{
    setObjectName(QStringLiteral("deliveryLine"));
    setAccessibleName(tr("Result sent to the line"));
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    hide();
}

void DeliveryLine::showDelivery(const relay::protocol::LineDelivery &delivery)
{
    // The wording is fixed against the clock at this call; no timer here renews it.
    setFullText(console::lineDeliveryText(delivery, QDateTime::currentDateTime()));
    show();
}

void DeliveryLine::forgetRun()
{
    // Emptied as well as hidden, so no earlier run's result stays in the label.
    setFullText(QString());
    hide();
}
