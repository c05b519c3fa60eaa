#pragma once

#include "mqttsubscriber.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

// The line's messages of runs, as a consumer reads them: each run once, by its run id, and each
// compared field by field with the bench log's line of the same run.

// The messages on the topic, each run id's first only, in the order they came. A message that is
// not a JSON object with a run id is kept as it is, for the comparison to name.
QList<QJsonObject> uniqueRuns(const QList<MqttSubscriber::Message> &messages, const QString &topic);

// How the message differs from the bench log's row of the same run, one fact a line; empty when it
// holds exactly the row's facts, the schema, the station and a run id, and nothing else.
QString differenceFromBenchRow(const QJsonObject &message, const QHash<QString, QString> &row, const QString &station);

// The same for all of a station's runs, in order; empty when the messages are the bench log.
QString differenceFromBenchLog(const QList<QJsonObject> &messages, const QList<QHash<QString, QString>> &rows,
                               const QString &station);
