/*
 * Rebuilds a recorded stm32flash run from its .json (arguments and ending) and .out (terminal
 * output), then judges it at once with the runlog functions. A changed transcript keeps its old
 * verdict until judge() is called again.
 */
#include "transcript.h"

#include "judgement.h"
#include "toolfacts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <sys/wait.h>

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
    // An unreadable or malformed .json parses to an empty object and counts as not loaded; a
    // missing .out merely leaves the output empty.
    transcript.loaded = !folder.isEmpty() && !run.isEmpty();
    for (const QJsonValue &argument : run.value(QStringLiteral("arguments")).toArray())
        transcript.arguments << argument.toString();
    transcript.output = QString::fromUtf8(contents(folder + u'/' + name + QStringLiteral(".out")));
    // A transcript of a killed tool names no signal: the relay's own stop, SIGTERM, stands for it.
    transcript.waitStatus = run.value(QStringLiteral("crashed")).toBool()
        ? SIGTERM
        : W_EXITCODE(run.value(QStringLiteral("exitStatus")).toInt(), 0);
    transcript.judge();
    return transcript;
}

void Transcript::judge(const runlog::PortSeen &port)
{
    // No live process is needed: the stored wait status and the port are handed over as ready
    // answers.
    end = runlog::judgedEnd(runlog::readToolFacts(output.toStdString()), arguments.contains(QStringLiteral("-k")),
                            {waitStatus, "the tool's end", {}, false, 0}, [] { return false; }, [&] { return port; });
}
