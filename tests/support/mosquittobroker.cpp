/*
 * Runs a mosquitto process whose files all lie in one temporary folder. The first start() picks a
 * port and writes the certificates, the password file and the configuration that the settings call
 * for; later starts skip this and so find the same port and the same persisted state. A start has
 * succeeded only once a TCP connection to the port is taken. The steps below start() return false
 * on failure and leave the reason in m_problem.
 */
#include "mosquittobroker.h"

#include "textfile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr const char *brokerProgram = "/usr/sbin/mosquitto";
// Long enough for a loaded machine running the sanitized suite; a broker that has not opened its
// port by then is not coming.
constexpr int startTimeoutMs = 15000;
constexpr int stopTimeoutMs = 10000;
constexpr int toolTimeoutMs = 30000;

// Port and address are stored in network byte order. Port 0 makes bind() choose a free port, which
// freePort() relies on.
sockaddr_in loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port that was free a moment ago: the kernel picks one, and it is let go for the broker to take.
quint16 freePort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    // getsockname() overwrites the 0 in address with the port the kernel chose. The chain stops at
    // the first call that fails.
    const bool bound = probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length) == 0;
    if (probe >= 0)
        ::close(probe);
    // No socket is ever bound to port 0, so 0 can stand for failure; prepare() checks for it.
    return bound ? ntohs(address.sin_port) : 0;
}

// On loopback a connection is taken or refused at once.
bool accepts(quint16 port)
{
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(port);
    // Tests the TCP connection only: no MQTT is spoken, and with TLS no handshake is begun.
    const bool connected = probe >= 0 && ::connect(probe, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (probe >= 0)
        ::close(probe);
    return connected;
}

} // namespace

MosquittoBroker::MosquittoBroker(const Settings &settings)
    : m_settings(settings)
{
    // What the broker writes to standard error goes to broker.out together with its standard
    // output.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

MosquittoBroker::MosquittoBroker()
    : MosquittoBroker(Settings{})
{
}

MosquittoBroker::~MosquittoBroker()
{
    // SIGKILL also ends a broker frozen by pause(). The process is ended here, before the members
    // go and m_directory removes the folder it works in.
    kill();
}

bool MosquittoBroker::start()
{
    // Cleared first, so that problem() speaks of the last start only.
    m_problem.clear();
    if (isRunning())
        return true;
    // m_prepared turns true only when every step has succeeded. After a failure the next start()
    // goes through all of them again, with a newly chosen port.
    if (!m_prepared && !(m_prepared = prepare()))
        return false;
    // Appending keeps the output of earlier starts, so that log() still shows it after a restart.
    m_process.setStandardOutputFile(path(QStringLiteral("broker.out")), QIODevice::Append);
    m_process.start(QString::fromLatin1(brokerProgram), {QStringLiteral("-c"), path(QStringLiteral("mosquitto.conf"))});
    // This covers only the launch of the program. A broker that launches and then gives up, over
    // its configuration for instance, is noticed in waitUntilAccepting().
    if (!m_process.waitForStarted(startTimeoutMs)) {
        m_problem = QStringLiteral("%1 did not start: %2").arg(QString::fromLatin1(brokerProgram), m_process.errorString());
        return false;
    }
    if (waitUntilAccepting())
        return true;
    m_problem = QStringLiteral("the broker did not accept connections on port %1 within %2 ms: %3")
                    .arg(m_port)
                    .arg(startTimeoutMs)
                    .arg(log());
    // A broker left running here would make the next start() return true at once, without a look
    // at its port.
    kill();
    return false;
}

void MosquittoBroker::kill()
{
    // Without a process processId() is 0, and ::kill() with 0 signals the test's own process
    // group. pause() and resume() check first for the same reason.
    if (m_process.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(m_process.processId()), SIGKILL);
    // Reaps the process and brings the state to NotRunning; without this a start() right
    // afterwards would take the dead broker for a running one.
    m_process.waitForFinished(stopTimeoutMs);
}

void MosquittoBroker::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    resume(); // a frozen broker would not see the request
    // Sends SIGTERM, which lets the broker save its state. One that is still there after 10
    // seconds is killed and loses what it had not saved.
    m_process.terminate();
    if (!m_process.waitForFinished(stopTimeoutMs))
        kill();
}

void MosquittoBroker::pause()
{
    if (isRunning())
        ::kill(pid_t(m_process.processId()), SIGSTOP);
}

void MosquittoBroker::resume()
{
    if (isRunning())
        ::kill(pid_t(m_process.processId()), SIGCONT);
}

bool MosquittoBroker::isRunning() const
{
    // QProcess learns of an ended process only while it handles events or waits, so a broker that
    // has just died may still count as running. A paused one counts as running too.
    return m_process.state() != QProcess::NotRunning;
}

QString MosquittoBroker::address() const
{
    // The certificate names localhost, as a line's broker is named by its host name.
    if (m_settings.transport == Transport::Tls)
        return QStringLiteral("mqtts://localhost:%1").arg(m_port);
    return QStringLiteral("mqtt://127.0.0.1:%1").arg(m_port);
}

QString MosquittoBroker::caFile() const
{
    return m_settings.transport == Transport::Tls ? path(QStringLiteral("ca.pem")) : QString();
}

QString MosquittoBroker::otherCaFile() const
{
    return m_settings.transport == Transport::Tls ? path(QStringLiteral("other-ca.pem")) : QString();
}

QString MosquittoBroker::log() const
{
    // The broker's printed output comes first and its log file second, so lines from the two are
    // not in order of time.
    return readTextFile(path(QStringLiteral("broker.out"))) + readTextFile(path(QStringLiteral("broker.log")));
}

// The folder and the port come first, because the tools write into the one and the configuration
// names the other. Certificates and passwords are made only when the settings ask for them.
bool MosquittoBroker::prepare()
{
    if (!m_directory.isValid()) {
        m_problem = QStringLiteral("no temporary folder for the broker: %1").arg(m_directory.errorString());
        return false;
    }
    m_port = freePort();
    if (m_port == 0) {
        m_problem = QStringLiteral("no free port on 127.0.0.1");
        return false;
    }
    if (m_settings.transport == Transport::Tls && !makeCertificates())
        return false;
    if (!m_settings.user.isEmpty() && !makePasswordFile())
        return false;
    return writeConfiguration();
}

bool MosquittoBroker::makeCertificates()
{
    const QString openssl = QStringLiteral("openssl");
    // Both CAs are made alike, each with its own key. Only "ca" signs the server's certificate
    // below, so a client that trusts just "other-ca" has to reject the broker.
    const auto makeCa = [&](const QString &name, const QString &commonName) {
        // With -x509, req issues a self-signed certificate instead of a request. -nodes leaves the
        // key unencrypted, as nobody is there to type a passphrase.
        return runTool(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                                 QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                                 QStringLiteral("-keyout"), path(name + QStringLiteral(".key")), QStringLiteral("-out"),
                                 path(name + QStringLiteral(".pem")), QStringLiteral("-days"), QStringLiteral("2"),
                                 QStringLiteral("-subj"), QStringLiteral("/CN=") + commonName, QStringLiteral("-addext"),
                                 QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                                 QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
    };
    if (!makeCa(QStringLiteral("ca"), QStringLiteral("Quellart test line CA"))
        || !makeCa(QStringLiteral("other-ca"), QStringLiteral("Quellart test CA of another line")))
        return false;
    if (!writeFile(path(QStringLiteral("server.ext")),
                   "basicConstraints=CA:FALSE\n"
                   "keyUsage=critical,digitalSignature\n"
                   "extendedKeyUsage=serverAuth\n"
                   "subjectAltName=IP:127.0.0.1,DNS:localhost\n")) {
        m_problem = QStringLiteral("cannot write the server certificate's extensions");
        return false;
    }
    // The first command makes the server's key and a signing request, the second has the CA sign
    // that request. -CAcreateserial makes the CA's serial number file if there is none yet.
    return runTool(openssl, {QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                             QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                             QStringLiteral("-keyout"), path(QStringLiteral("server.key")), QStringLiteral("-out"),
                             path(QStringLiteral("server.csr")), QStringLiteral("-subj"), QStringLiteral("/CN=localhost")})
        && runTool(openssl, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), path(QStringLiteral("server.csr")),
                             QStringLiteral("-CA"), path(QStringLiteral("ca.pem")), QStringLiteral("-CAkey"),
                             path(QStringLiteral("ca.key")), QStringLiteral("-CAcreateserial"), QStringLiteral("-days"),
                             QStringLiteral("2"), QStringLiteral("-extfile"), path(QStringLiteral("server.ext")),
                             QStringLiteral("-out"), path(QStringLiteral("server.pem"))});
}

bool MosquittoBroker::makePasswordFile()
{
    // -c writes the file anew, so a repeated prepare() leaves no older user in it. -b takes the
    // password from the command line, where the tool would otherwise prompt for it.
    return runTool(QStringLiteral("mosquitto_passwd"), {QStringLiteral("-c"), QStringLiteral("-b"), path(QStringLiteral("passwords")),
                                                        m_settings.user, m_settings.password});
}

bool MosquittoBroker::writeConfiguration()
{
    QByteArray configuration;
    const auto line = [&](const QString &text) { configuration += text.toUtf8() + '\n'; };
    // Started by root, mosquitto would become the user "mosquitto", who cannot read this folder.
    if (::geteuid() == 0)
        line(QStringLiteral("user root"));
    line(QStringLiteral("listener %1 127.0.0.1").arg(m_port));
    // Written out in either case, so that the outcome does not depend on mosquitto's default.
    line(QStringLiteral("allow_anonymous %1").arg(m_settings.allowAnonymous ? QStringLiteral("true") : QStringLiteral("false")));
    if (!m_settings.user.isEmpty())
        line(QStringLiteral("password_file ") + path(QStringLiteral("passwords")));
    if (m_settings.transport == Transport::Tls) {
        line(QStringLiteral("cafile ") + path(QStringLiteral("ca.pem")));
        line(QStringLiteral("certfile ") + path(QStringLiteral("server.pem")));
        line(QStringLiteral("keyfile ") + path(QStringLiteral("server.key")));
    }
    // In this folder and nowhere else.
    line(QStringLiteral("persistence true"));
    line(QStringLiteral("persistence_location ") + path(QStringLiteral("persistence")) + u'/');
    if (m_settings.saveOnEveryChange) {
        // With this option autosave_interval counts changes instead of seconds, so the 1 below
        // means a save after every change.
        line(QStringLiteral("autosave_on_changes true"));
        line(QStringLiteral("autosave_interval 1"));
    }
    // A subscriber away during a whole batch gets all of it when it comes back; one that is there
    // gets each message as it comes, never held back in the broker's memory for a later turn.
    line(QStringLiteral("max_queued_messages 0"));
    // In this setting and the one before it, 0 means no limit.
    line(QStringLiteral("max_inflight_messages 0"));
    line(QStringLiteral("log_dest file ") + path(QStringLiteral("broker.log")));
    line(QStringLiteral("log_type error"));
    line(QStringLiteral("log_type warning"));
    line(QStringLiteral("log_type notice"));
    line(QStringLiteral("log_type information"));
    // mkpath() also succeeds when the folder exists already, so a repeated prepare() gets past
    // this point.
    if (!QDir(m_directory.path()).mkpath(QStringLiteral("persistence")) || !writeFile(path(QStringLiteral("mosquitto.conf")), configuration)) {
        m_problem = QStringLiteral("cannot write the broker's configuration in %1").arg(m_directory.path());
        return false;
    }
    return true;
}

bool MosquittoBroker::runTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    // waitForFinished() is also false when the program could not be started at all. A tool still
    // running after the timeout is killed when the local QProcess is destroyed.
    if (!tool.waitForFinished(toolTimeoutMs) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        // Names just the first argument, such as "req" or "x509", so the list must not be empty
        // and a password passed later in it stays out of the message. errorString() explains a
        // failed launch, the tool's own output a nonzero exit.
        m_problem = QStringLiteral("%1 %2 failed: %3 %4")
                        .arg(program, arguments.first(), tool.errorString(), QString::fromUtf8(tool.readAll()));
        return false;
    }
    return true;
}

bool MosquittoBroker::waitUntilAccepting()
{
    const QDeadlineTimer deadline(startTimeoutMs);
    // Ends early when the broker has exited, for instance because another process took the port,
    // instead of using up the 15 seconds.
    while (!deadline.hasExpired() && isRunning()) {
        if (accepts(m_port))
            return true;
        // Also learns, where a sleep would not, that the broker has ended.
        m_process.waitForFinished(20);
    }
    return false;
}

QString MosquittoBroker::path(const QString &name) const
{
    return m_directory.filePath(name);
}
