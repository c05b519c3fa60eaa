#pragma once

#include "stationfiles.h"

#include <QHash>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class MosquittoBroker;

// One bench of a line, on the test's machine: a station file that names the test's broker, and a
// state folder, a runtime folder and fake tools of its own, so that several stations run side by
// side as on several PCs, each with its own bench log, outbox and sender.
class LineStation
{
public:
    static constexpr const char *topicPrefix = "quellart-test";

    // A station named name whose station file names the broker as it is set up: its address, its
    // CA for mqtts, plain mqtt allowed for mqtt, and a credentials file with its user and password.
    LineStation(const QString &name, const MosquittoBroker &broker);

    bool isValid() const { return m_valid; }
    QString name() const { return m_name; }
    StationFiles &files() { return m_files; }
    // The station file as written for the broker, with ca-file naming caFile instead where given.
    QByteArray stationText(const QString &caFile = {}) const;

    // What quellart-console is started with: no window, this station's folders and station file.
    QProcessEnvironment environment() const;
    // The console's command line for a run of console number console: its fake tool with the
    // arguments the main window gives stm32flash, on a port of that console's own.
    QStringList consoleCommand(int console);
    // "/dev/ttyLINE<console>": a name no device has, for the relay to report and never to open.
    static QString port(int console);

    QString stateDirectory() const;
    QString runtimeDirectory() const;
    QString lineFolder() const;
    QString outboxFolder() const;
    // The results waiting in the outbox: their names, oldest first.
    QStringList outboxNames() const;
    // The bench log's rows after its header, each as a map from the header's names.
    QList<QHash<QString, QString>> benchRows() const;
    // The word the sender last wrote as its problem, "" while there is no sender-state file.
    QString senderProblem() const;
    bool senderConnected() const;
    // The processes holding the station's sender.lock: its sender, while one runs.
    QList<int> senderProcesses() const;

    QString runsTopic() const;
    QString statusTopic() const;
    QString portTopic(int console) const;

private:
    QString senderStateValue(const QString &key) const;

    QString m_name;
    const MosquittoBroker &m_broker;
    QTemporaryDir m_directory;
    StationFiles m_files;
    QString m_firmware;
    bool m_valid = false;
};
