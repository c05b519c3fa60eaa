#include "transcript.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

Transcript loadTranscript(const QString &name)
{
    const QString folder = QFINDTESTDATA("transcripts");
    const QJsonObject run = QJsonDocument::fromJson(contents(folder + u'/' + name + QStringLiteral(".json"))).object();
    Transcript transcript;
    transcript.loaded = !folder.isEmpty() && !run.isEmpty();
    for (const QJsonValue &argument : run.value(QStringLiteral("arguments")).toArray())
        transcript.arguments << argument.toString();
    transcript.output = QString::fromUtf8(contents(folder + u'/' + name + QStringLiteral(".out")));
    transcript.end = {run.value(QStringLiteral("crashed")).toBool(), run.value(QStringLiteral("exitStatus")).toInt()};
    return transcript;
}
