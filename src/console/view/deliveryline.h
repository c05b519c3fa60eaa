#pragma once

#include "elidinglabel.h"
#include "linedelivery.h"

// Whether the run's result has reached the line's broker, or since when it waits: shown only on a
// station whose station file names a broker, once the run is logged.
class DeliveryLine : public ElidingLabel
{
    Q_OBJECT
public:
    explicit DeliveryLine(QWidget *parent = nullptr);

    void showDelivery(const relay::protocol::LineDelivery &delivery);
    // A new run, not logged yet.
    void forgetRun();
};
