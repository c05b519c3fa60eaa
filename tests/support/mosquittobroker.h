#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Debian's mosquitto, started by a test on 127.0.0.1 on a free port, with a configuration, a
// persistence folder, a password file and certificates of its own in a temporary folder. It keeps
// its port when it is stopped or killed and started again, and what it persisted: retained messages
// and the queued messages of persistent sessions.
class MosquittoBroker
{
public:
    enum class Transport {
        Plain, // mqtt://127.0.0.1:<port>
        Tls,   // mqtts://localhost:<port>, with a certificate for 127.0.0.1 and localhost signed by caFile()
    };
    struct Settings
    {
        Transport transport = Transport::Plain;
        bool allowAnonymous = true;
        // With a user: a password file that holds this one user, made with mosquitto_passwd.
        QString user;
        QString password;
        // Saves its state on every change, so that a killed broker keeps what it acknowledged;
        // otherwise every 30 minutes and on the way out, as Debian's configuration has it.
        bool saveOnEveryChange = true;
    };

    explicit MosquittoBroker(const Settings &settings);
    MosquittoBroker();
    ~MosquittoBroker();
    MosquittoBroker(const MosquittoBroker &) = delete;
    MosquittoBroker &operator=(const MosquittoBroker &) = delete;

    // Starts the broker and waits, for a bounded time, until its port accepts connections. The
    // first start picks the port and writes the files; a later one uses them again.
    bool start();
    // Ends the broker at once, as a crash or a power cut would: it saves nothing on the way out.
    void kill();
    // Ends it as a service stop does: it saves its state and leaves.
    void stop();
    // Freezes the broker (SIGSTOP): its port still takes connections, but it answers nothing, as a
    // broker that hangs; resume() lets it go on.
    void pause();
    void resume();
    bool isRunning() const;

    const Settings &settings() const { return m_settings; }
    quint16 port() const { return m_port; }
    // The address as a station file names it.
    QString address() const;
    // The CA that signed the server's certificate, and one that signed nothing of the server's;
    // empty for a plain broker.
    QString caFile() const;
    QString otherCaFile() const;
    // Why the last start failed, with the broker's own words where it said any.
    QString problem() const { return m_problem; }
    // What the broker logged so far, for a failed test's message.
    QString log() const;

private:
    bool prepare();
    bool makeCertificates();
    bool makePasswordFile();
    bool writeConfiguration();
    bool runTool(const QString &program, const QStringList &arguments);
    bool waitUntilAccepting();
    QString path(const QString &name) const;

    Settings m_settings;
    QTemporaryDir m_directory;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_prepared = false;
    QString m_problem;
};
