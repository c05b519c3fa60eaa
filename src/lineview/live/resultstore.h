#pragma once

#include "linerun.h"
#include "ownfolder.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <string>

// The line's results the view has received, kept on disk so that its counts survive a restart:
// <state>/line-results.jsonl, one JSON object a line, {"received":<ms since 1970>,"run":<the
// result message>}, each appended in one write. A run is kept once, by its run id, however often
// the broker delivers it. Lines older than keptDays go when the file is read back at start.
// The file is used only while it is a regular file of this user's alone, in a folder of this
// user's alone (runlog::OwnFolder), never through a link; otherwise the results are still counted
// while the view is open, and problem() says why they are not kept.
class ResultStore
{
public:
    static constexpr int keptDays = 31;
    static constexpr char fileName[] = "line-results.jsonl";

    // stateDirectory: runlog::stateDirectory(); empty when there is none.
    explicit ResultStore(const std::string &stateDirectory);
    ~ResultStore();
    ResultStore(const ResultStore &) = delete;
    ResultStore &operator=(const ResultStore &) = delete;

    // Whether no other view of this user's holds the store: the first view takes it, and holds it
    // while the store lives. A second view, started on the same PC, does not.
    bool takeForThisView();

    // The runs kept, in the order they came, leaving out those older than keptDays at nowMs; the
    // file is written anew without them (and without any line that is not a result).
    QList<LineRun> load(qint64 nowMs);
    // Whether the run is new; a new run is appended to the file.
    bool add(const LineRun &run, const QJsonObject &message, qint64 receivedMs);
    // Why the results are not kept on disk; empty while they are.
    QString problem() const { return m_problem; }

private:
    bool ownFile(int file);
    void rewrite(const QList<QByteArray> &lines);
    void fail(const QString &why);

    std::string m_path;
    runlog::OwnFolder m_folder;
    int m_viewLock = -1;
    QSet<QString> m_runIds;
    QString m_problem;
};
