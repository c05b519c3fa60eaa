#pragma once

#include "linerun.h"
#include "portlive.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// The line's messages as the line view reads them, strictly: layout version 1 only, every known
// key of its JSON type or null. A message that is anything else is not read at all, so that
// whatever the network carries never becomes half a fact.
namespace linemessage {

// The largest message read; a station's messages are a few hundred bytes.
constexpr qsizetype largestMessage = 64 * 1024;

// The message's JSON object: nullopt when it is larger than largestMessage, not UTF-8, not JSON,
// not an object, or not of layout version 1.
std::optional<QJsonObject> objectOf(const QByteArray &payload);

// A result from <prefix>/<station>/runs: it must name a station and a run id.
std::optional<LineRun> runOf(const QJsonObject &message);
// A port's live state from <prefix>/<station>/ports/<level>: idle, writing with its percentage, or
// done with its verdict. The port is the message's "port" where it names one, else the level.
std::optional<PortLive> portOf(const QJsonObject &message, const QString &station, const QString &level);
// A station's presence from <prefix>/<station>/status: true online, false offline.
std::optional<bool> onlineOf(const QJsonObject &message);

// Where a topic under the prefix leads: a station's runs, its status, or one of its ports.
struct Topic
{
    enum class Kind { Runs, Status, Port };
    Kind kind = Kind::Runs;
    QString station;
    QString portLevel; // Port only
};
// nullopt for a topic that is none of those three.
std::optional<Topic> topicOf(const QString &prefix, const QString &topic);

} // namespace linemessage
