/*
 * Lays out one station in a temporary folder and reads back what the programs run there leave
 * behind. The constructor creates the folders, the firmware and the station file, and isValid()
 * tells whether all of it worked. environment() and consoleCommand() then give what a console run
 * needs to stay within these folders. The remaining readers look at the disk afresh on each call,
 * so a test can poll them while consoles and the sender run.
 */
#include "linestation.h"

#include "csvtable.h"
#include "mosquittobroker.h"
#include "shellscript.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// stm32flash's words for a verified write of the 20000 bytes of the firmware; every fifth run,
// counted in a file beside the tool, its words for a board that does not answer.
QByteArray toolScript(const QString &counter)
{
    // The address printed at the end fits the size: 0x08004e20 is 0x4e20, or 20000, bytes past
    // 0x08000000. The count starts from 0 when there is no counter file, so runs 5, 10, 15 and so
    // on fail.
    return QStringLiteral("n=0\n"
                          "[ -f '%1' ] && read n < '%1'\n"
                          "n=$((n + 1))\n"
                          "echo \"$n\" > '%1'\n"
                          "printf 'stm32flash 0.7\\r\\n\\r\\n'\n"
                          "if [ $((n % 5)) -eq 0 ]; then\n"
                          "  printf 'Failed to init device, timeout.\\r\\n'\n"
                          "  exit 1\n"
                          "fi\n"
                          "printf 'Size         : 20000\\r\\n"
                          "Device ID    : 0x0410 (STM32F10xxx Medium-density)\\r\\n"
                          "- Flash      : Up to 128KiB (size first sector: 4x1024)\\r\\n"
                          "Write to memory\\r\\nErasing memory\\r\\n'\n"
                          "printf '\\rWrote and verified address 0x08004e20 (100.00%%) Done.\\r\\n\\r\\n'\n")
        .arg(counter)
        .toUtf8();
}

QString stateValue(const QString &text, const QString &key)
{
    for (const QString &line : text.split(u'\n')) {
        // The space after the key keeps a longer key with the same beginning from matching.
        if (line.startsWith(key + u' '))
            return line.mid(key.size() + 1).trimmed();
    }
    return {};
}

} // namespace

// m_firmware is built from m_directory, so m_directory has to stay declared before it.
LineStation::LineStation(const QString &name, const MosquittoBroker &broker)
    : m_name(name)
    , m_broker(broker)
    , m_firmware(m_directory.filePath(QStringLiteral("app.bin")))
{
    QByteArray firmware(20000, '\0');
    // The pattern depends on the name's length: a name of 4 characters gives 4, 11, 18 and so on,
    // wrapping within a byte. Stations whose names are equally long get the same firmware.
    for (qsizetype i = 0; i < firmware.size(); ++i)
        firmware[i] = char(i * 7 + name.size());
    // The chain stops at the first step that fails, and the folders must come before what is put
    // in them. The runtime folder is open to its owner alone, as XDG_RUNTIME_DIR has to be.
    m_valid = m_directory.isValid() && m_files.isValid() && QDir(m_directory.path()).mkpath(QStringLiteral("state"))
        && QDir(m_directory.path()).mkpath(QStringLiteral("runtime"))
        && QFile::setPermissions(m_directory.filePath(QStringLiteral("runtime")),
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
        && writeFile(m_firmware, firmware) && m_files.writeStation(stationText())
        && (broker.settings().user.isEmpty() || m_files.writeCredentials(broker.settings().user, broker.settings().password));
}

QByteArray LineStation::stationText(const QString &caFile) const
{
    QString text = QStringLiteral("# %1, as a test writes it\nstation = %1\nbroker = %2\ntopic-prefix = %3\n")
                       .arg(m_name, m_broker.address(), QString::fromLatin1(topicPrefix));
    if (m_broker.settings().transport == MosquittoBroker::Transport::Tls)
        text += QStringLiteral("ca-file = %1\n").arg(caFile.isEmpty() ? m_broker.caFile() : caFile);
    else
        text += QStringLiteral("plain-mqtt = allowed\n");
    if (!m_broker.settings().user.isEmpty())
        text += QStringLiteral("credentials-file = %1\n").arg(m_files.credentialsFile());
    return text.toUtf8();
}

QProcessEnvironment LineStation::environment() const
{
    // Starts from the test's own environment, so PATH and the rest carry over, and replaces only
    // the names below.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString runtime = runtimeDirectory();
    environment.insert(QStringLiteral("QUELLART_NO_WINDOW"), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), stateDirectory());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("QUELLART_RUNTIME_DIR"), runtime);
    environment.insert(QString::fromLatin1(StationFiles::stationFileVariable), m_files.stationFile());
    return environment;
}

QStringList LineStation::consoleCommand(int console)
{
    const QString tool = m_directory.filePath(QStringLiteral("stm32flash-%1").arg(console));
    // Written on the first call for this console only, so that a later call does not replace a
    // script while a run is reading it. The counter is a file of its own and goes on across calls.
    if (!QFileInfo::exists(tool))
        writeShellScript(tool, toolScript(tool + QStringLiteral(".count")));
    return {tool, QStringLiteral("-v"), QStringLiteral("-w"), m_firmware, QStringLiteral("-i"), QStringLiteral("rts,-rts"),
            port(console)};
}

QString LineStation::port(int console)
{
    return QStringLiteral("/dev/ttyLINE%1").arg(console);
}

QString LineStation::stateDirectory() const
{
    return m_directory.filePath(QStringLiteral("state"));
}

QString LineStation::runtimeDirectory() const
{
    return m_directory.filePath(QStringLiteral("runtime"));
}

QString LineStation::lineFolder() const
{
    return runtimeDirectory() + QStringLiteral("/quellart-line");
}

QString LineStation::outboxFolder() const
{
    return stateDirectory() + QStringLiteral("/quellart/outbox");
}

QStringList LineStation::outboxNames() const
{
    // Sorted by name alone, so oldest first holds as long as the names sort by time.
    return QDir(outboxFolder()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
}

QList<QHash<QString, QString>> LineStation::benchRows() const
{
    QList<QHash<QString, QString>> rows;
    QFile log(stateDirectory() + QStringLiteral("/quellart/bench.csv"));
    if (!log.open(QIODevice::ReadOnly))
        return rows;
    const std::optional<QList<QStringList>> table = readCsv(log.readAll());
    // A log caught with a half-written line does not parse and gives no rows, just as a missing
    // log does; a caller that polls simply asks again.
    if (!table || table->isEmpty())
        return rows;
    for (qsizetype row = 1; row < table->size(); ++row) {
        QHash<QString, QString> fields;
        // The header decides the columns: a row that is too short gets empty values for the rest,
        // and fields beyond the header are dropped.
        for (qsizetype column = 0; column < table->at(0).size(); ++column)
            fields.insert(table->at(0).at(column), table->at(row).value(column));
        rows.append(fields);
    }
    return rows;
}

QString LineStation::senderProblem() const
{
    return senderStateValue(QStringLiteral("problem"));
}

bool LineStation::senderConnected() const
{
    return senderStateValue(QStringLiteral("connected")) == QStringLiteral("yes");
}

QList<int> LineStation::senderProcesses() const
{
    // The links under /proc name the resolved path, so the lock's path must be resolved too before
    // they are compared. It is empty when the file does not exist, and then nobody can be holding
    // it.
    const QString lock = QFileInfo(lineFolder() + QStringLiteral("/sender.lock")).canonicalFilePath();
    QList<int> holders;
    if (lock.isEmpty())
        return holders;
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &process : processes) {
        bool isNumber = false;
        const int pid = process.toInt(&isNumber);
        if (!isNumber)
            continue;
        const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
        // A process that has ended meanwhile, or whose descriptors may not be read, lists nothing
        // and is passed over.
        const QStringList entries = descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &descriptor : entries) {
            // This finds whoever has the file open, whether or not a lock is set on it. The break
            // lists a process once even if several of its descriptors lead there.
            if (QFile::symLinkTarget(descriptors.filePath(descriptor)) == lock) {
                holders << pid;
                break;
            }
        }
    }
    return holders;
}

QString LineStation::runsTopic() const
{
    return QStringLiteral("%1/%2/runs").arg(QString::fromLatin1(topicPrefix), m_name);
}

QString LineStation::statusTopic() const
{
    return QStringLiteral("%1/%2/status").arg(QString::fromLatin1(topicPrefix), m_name);
}

QString LineStation::portTopic(int console) const
{
    // The last part is the device name from port() without its folder: console 2 has /dev/ttyLINE2
    // and the topic ending in ports/ttyLINE2. The two have to change together.
    return QStringLiteral("%1/%2/ports/ttyLINE%3").arg(QString::fromLatin1(topicPrefix), m_name).arg(console);
}

QString LineStation::senderStateValue(const QString &key) const
{
    return stateValue(readTextFile(lineFolder() + QStringLiteral("/sender-state")), key);
}
