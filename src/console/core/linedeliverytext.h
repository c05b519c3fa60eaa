#pragma once

#include "linedelivery.h"

#include <QDateTime>
#include <QString>

namespace console {

// Whether the run's result has reached the line, in a sentence: "Sent to the line.", or "Waiting to
// send to the line: broker unreachable since 10:42", with a warning while the outbox fills. The time
// is shown in the time zone of now, with the day where it is not today.
QString lineDeliveryText(const relay::protocol::LineDelivery &delivery, const QDateTime &now);

} // namespace console
