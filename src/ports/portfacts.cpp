/*
 * Gathers what file metadata, /proc, /etc/group and sysfs tell of a serial port, without opening
 * it. portFacts drives the helpers: an absent port gets only the facts about services and
 * plugged-in adapters, an existing one its access, ownership, USB ID, kind and holder. Nothing is
 * cached, so each call reads the system anew, and a source that cannot be read leaves its fact
 * empty or false instead of raising an error.
 */
#include "portfacts.h"

#include "serialportscan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace ports {

namespace {

// A file that cannot be opened gives the same empty result as an empty file; trimming drops the
// newline that ends sysfs and /proc values.
QByteArray fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

QString processName(const QString &pid)
{
    // The process may have ended since it was listed, hence the fallback words.
    const QByteArray name = fileText(QStringLiteral("/proc/%1/comm").arg(pid));
    return name.isEmpty() ? QCoreApplication::translate("PortFacts", "a program") : QString::fromLocal8Bit(name);
}

// The program a process runs, by the first word it was started with: /proc's comm is cut at 15
// characters, too short for "quellart-console".
QString programFileName(const QString &pid)
{
    // A NUL ends each argument in cmdline, so the cut leaves the first one, and fileName then
    // drops its folder.
    const QByteArray commandLine = fileText(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return QFileInfo(QString::fromLocal8Bit(commandLine.left(commandLine.indexOf('\0')))).fileName();
}

QString parentOf(const QString &pid)
{
    // "pid (comm) state ppid ...": comm may hold spaces and parentheses, the last ')' ends it.
    const QByteArray status = fileText(QStringLiteral("/proc/%1/stat").arg(pid));
    // From "812 (a) b) S 640 812" the text after the last ") " splits into S, 640 and 812, so
    // field 1 is the parent, 640. An empty file splits into a single field and gives no parent.
    const QList<QByteArray> fields = status.mid(status.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? QString::fromLatin1(fields.at(1)) : QString();
}

struct Holder
{
    QString pid;
    QString name;
};

// Another process with the device among its open files, found through /proc.
Holder processHolding(const QString &devicePath)
{
    const QDir proc(QStringLiteral("/proc"));
    const QString self = QString::number(getpid());
    for (const QString &pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Folders such as self and sys are no processes, and this process's own descriptors do not
        // count.
        if (pid == self || !pid.front().isDigit())
            continue;
        const QDir descriptors(proc.filePath(pid + QStringLiteral("/fd")));
        // The System filter lets through links that lead to device files. Another user's fd folder
        // lists as empty without the privilege to read it, so such a holder goes unnoticed.
        for (const QString &descriptor : descriptors.entryList(QDir::System | QDir::NoDotAndDotDot)) {
            // The link target is compared as text, so devicePath has to be the canonical path.
            if (QFileInfo(descriptors.filePath(descriptor)).symLinkTarget() == devicePath)
                return {pid, processName(pid)};
        }
    }
    return {};
}

bool processRuns(const QString &name)
{
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid.front().isDigit() && processName(pid) == name)
            return true;
    }
    return false;
}

// The groups this login has, as opposed to those /etc/group lists for the user.
bool loginHasGroup(gid_t group)
{
    // The first call only asks for the count, the second fills the list. A failure returns -1,
    // which skips the loop.
    const int count = getgroups(0, nullptr);
    std::vector<gid_t> groups(std::size_t(qMax(count, 0)));
    const int got = getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[std::size_t(i)] == group)
            return true;
    }
    // getgroups need not include the effective group, so that one is compared separately.
    return getegid() == group;
}

QString userName()
{
    // A uid without an entry gives an empty name, which listedInGroup answers with false.
    const passwd *entry = getpwuid(getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

} // namespace

PortFacts portFacts(const QString &portName)
{
    PortFacts facts;
    const QFileInfo device(portName);
    facts.exists = device.exists();
    facts.brlttyInstalled = QFileInfo::exists(QStringLiteral("/usr/bin/brltty")) || QFileInfo::exists(QStringLiteral("/bin/brltty"));
    // The name has 12 characters, so comm holds it uncut and the comparison works.
    facts.modemManagerRunning = processRuns(QStringLiteral("ModemManager"));
    if (!facts.exists) {
        facts.adapterBrlttyTakes = adapterBrlttyTakes(QStringLiteral("/sys/bus/usb/devices"));
        return facts;
    }
    // access asks for the real user's rights and does not open the device.
    facts.accessible = access(QFile::encodeName(portName).constData(), R_OK | W_OK) == 0;
    facts.group = device.group();
    facts.owner = device.owner();
    // Both bits are required: mode 0660 passes, 0640 does not.
    facts.groupMayReadWrite = device.permissions().testFlags(QFile::ReadGroup | QFile::WriteGroup);
    // The scan names ports as /dev/ttyUSB0, so a link to one must be resolved before it can match.
    const QString devicePath = device.canonicalFilePath();
    for (const SerialPortDetails &serialPort : scanSerialPorts()) {
        if (serialPort.name == devicePath)
            facts.usbVidPid = serialPort.usbVidPid;
    }
    // One that vanished since it was seen counts as a device: the tool's own words tell the rest.
    const PortFacts::Kind kind = pathkind::pathKind(portName);
    facts.kind = kind == PortFacts::Kind::Missing ? PortFacts::Kind::Device : kind;
    const Holder holder = processHolding(device.canonicalFilePath());
    if (!holder.pid.isEmpty())
        facts.heldBy = QStringLiteral("%1 (pid %2)").arg(holder.name, holder.pid);
    // The tool is what holds the port, so the console is looked for one level up, as the holder's
    // parent.
    const QString holderParent = holder.pid.isEmpty() ? QString() : parentOf(holder.pid);
    if (!holderParent.isEmpty() && programFileName(holderParent) == QLatin1String("quellart-console"))
        facts.heldByConsole = holderParent.toLongLong();
    const group *portGroup = getgrnam(QFile::encodeName(facts.group).constData());
    // True only if access fails, the login lacks the group and the file lists the user; the file
    // is read last, when the other conditions hold.
    facts.groupJoinedSinceLogin = !facts.accessible && portGroup && !loginHasGroup(portGroup->gr_gid)
        && listedInGroup(QStringLiteral("/etc/group"), facts.group, userName());
    return facts;
}

bool listedInGroup(const QString &groupFilePath, const QString &group, const QString &user)
{
    QFile file(groupFilePath);
    if (user.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    // name:password:gid:member,member
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split(':');
        // In "dialout:x:20:ann,bob" field 3 splits into ann and bob. The first line for the group
        // decides, and later ones are not read.
        if (fields.size() == 4 && QString::fromLocal8Bit(fields.at(0)) == group)
            return QString::fromLocal8Bit(fields.at(3)).split(u',').contains(user);
    }
    return false;
}

QString adapterBrlttyTakes(const QString &usbDevicesPath)
{
    // brltty's udev rules claim these generic chips for braille displays built on them.
    const struct
    {
        const char *id;
        const char *name;
    } taken[] = {{"1a86:7523", "CH340"}, {"10c4:ea60", "CP210x"}};
    const QDir devices(usbDevicesPath);
    for (const QString &device : devices.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = devices.filePath(device);
        // Interface folders such as 1-1:1.0 have no ID files, so their id is a bare ":" and
        // matches no adapter.
        const QByteArray id = fileText(folder + QStringLiteral("/idVendor")) + ':' + fileText(folder + QStringLiteral("/idProduct"));
        for (const auto &adapter : taken) {
            if (id == adapter.id)
                return QString::fromLatin1(adapter.name);
        }
    }
    return {};
}

} // namespace ports
