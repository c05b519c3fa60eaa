#pragma once

#include <QString>

// A run's result, as the bench log words it ("written", "failed", ...), in the user's language; a
// word this view does not know is shown as it stands.
QString resultText(const QString &word);
