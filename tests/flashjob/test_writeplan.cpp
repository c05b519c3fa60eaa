/*
 * Checks what pressing Write leads to, from the facts gathered to the actions taken. Each test
 * fills a WriteFacts and hands it to planWrite; two of them pass the plan on to carryOut with
 * actions that merely record their calls, so no program is started and no dialog opens. Notices,
 * scans and launches land in one list of strings, and comparing that list checks both the content
 * and the order of the steps. The third test looks at the plan itself, using real files because
 * the released firmware is recognised by its path and its bytes.
 */
#include "writeplan.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Lets a FirmwareKind be stored in a QVariant, which is how QtTest carries the values of a data
// column to QFETCH.
Q_DECLARE_METATYPE(flashjob::FirmwareKind)

namespace {

const QString powerCycle = QStringLiteral("Once the programming is ready, please powercycle the unit");
const QString tool = QStringLiteral("/usr/bin/stm32flash");
const QString console = QStringLiteral("/opt/quellart/quellart-console");
const QString firmware = QStringLiteral("/home/u/fw/x.bin");

// Turns a launch into one string, so that it can stand in the same list as the notices. Program a
// with arguments b and c becomes "start a|b|c". The recording actions and the expected steps both
// go through here, so a change of format affects both sides alike.
QString started(const QString &program, const QStringList &arguments)
{
    return QStringLiteral("start ") + QStringList(QStringList{program} + arguments).join(QLatin1Char('|'));
}

// The tool's arguments written out by hand, so the expected steps do not depend on the code that
// builds the real list. The port goes in as a single argument, which holds for port names without
// blanks.
QStringList toolArguments(const QString &port)
{
    return QStringList{QStringLiteral("-v"), QStringLiteral("-w"), firmware, QStringLiteral("-i"),
                       QStringLiteral("rts,-rts"), port};
}

} // namespace

// QtTest runs each test once for every row that the function of the same name ending in _data
// supplies.
class TestWritePlan : public QObject
{
    Q_OBJECT
private slots:
    void stepsInOrder_data();
    void stepsInOrder();
    void onlyTheReleasedFirmwareIsWritten_data();
    void onlyTheReleasedFirmwareIsWritten();
    void barcodeIsAskedForBeforeTheNotice_data();
    void barcodeIsAskedForBeforeTheNotice();
};

void TestWritePlan::stepsInOrder_data()
{
    using flashjob::FirmwareKind;
    QTest::addColumn<FirmwareKind>("kind");
    QTest::addColumn<QString>("toolPath");
    QTest::addColumn<bool>("showProgress");
    QTest::addColumn<QString>("launchFailure");
    QTest::addColumn<QStringList>("steps");

    // The two folders named here are the toolDirectories that stepsInOrder sets, one to a line and
    // in the same order; a change there must be made here too.
    const QString notFound =
        QStringLiteral("stm32flash could not be started: it was not found on PATH, nor in:\n/home/u\n/opt/quellart\n\n"
                       "Install it with:\nsudo apt install stm32flash");
    // A carriage return, not a newline, parts the two lines of this notice, and the comparison is
    // exact.
    const QString hiddenPowerCycle = powerCycle + QStringLiteral("\rNo info is shown!");
    const QString empty = QStringLiteral("The firmware file /home/u/fw/x.bin is empty. Nothing was written: stm32flash "
                                         "would erase the chip and report success. Choose the right file with Select File.");
    // The refusals for things that are not files differ in one phrase, so each row passes just
    // that phrase, such as "a device".
    const auto irregular = [](const char *kindWords) {
        return QStringLiteral("The firmware path /home/u/fw/x.bin leads to %1, not to a file. Nothing was written: "
                              "stm32flash would take it for an empty image and erase the chip, or wait for ever. "
                              "Choose a firmware file with Select File.")
            .arg(QLatin1String(kindWords));
    };

    // When a launch is expected, the program started is the console, and the tool's path is the
    // first of its arguments, followed by the tool's own.
    QTest::newRow("shown: notice, then the console runs the tool")
        << FirmwareKind::Regular << tool << true << QString()
        << QStringList{powerCycle, started(console, QStringList{tool} + toolArguments(QStringLiteral("/dev/ttyUSB0")))};
    QTest::newRow("hidden: two-line notice, then the console runs the tool")
        << FirmwareKind::Regular << tool << false << QString()
        << QStringList{hiddenPowerCycle, started(console, QStringList{tool} + toolArguments(QStringLiteral("/dev/ttyUSB0")))};
    // LeftToTool does not stop the plan: the notice and the launch come just as for a regular
    // file.
    QTest::newRow("missing file: the tool reports it")
        << FirmwareKind::LeftToTool << tool << false << QString()
        << QStringList{hiddenPowerCycle, started(console, QStringList{tool} + toolArguments(QStringLiteral("/dev/ttyUSB0")))};
    QTest::newRow("empty file: refused, no power-cycle")
        << FirmwareKind::Empty << tool << true << QString() << QStringList{empty};
    QTest::newRow("too large for any chip: refused, no power-cycle")
        << FirmwareKind::TooLarge << tool << true << QString()
        << QStringList{QStringLiteral("The firmware file /home/u/fw/x.bin is larger than the flash of any chip, even "
                                      "written out as Intel HEX (12 MiB at most). Nothing was written. Choose the "
                                      "right file with Select File.")};
    QTest::newRow("device: refused") << FirmwareKind::Device << tool << true << QString()
                                     << QStringList{irregular("a device")};
    QTest::newRow("FIFO: refused") << FirmwareKind::Fifo << tool << false << QString()
                                   << QStringList{irregular("a named pipe (FIFO)")};
    QTest::newRow("folder: refused") << FirmwareKind::Folder << tool << true << QString()
                                     << QStringList{irregular("a folder")};
    QTest::newRow("socket: refused") << FirmwareKind::Socket << tool << true << QString()
                                     << QStringList{irregular("a socket")};
    // Two things are wrong at once in this row and the next, and the single expected step fixes
    // which is reported: the file's refusal hides the missing tool.
    QTest::newRow("empty file and no tool: the file first")
        << FirmwareKind::Empty << QString() << true << QString() << QStringList{empty};
    QTest::newRow("FIFO and no tool: the file first")
        << FirmwareKind::Fifo << QString() << true << QString() << QStringList{irregular("a named pipe (FIFO)")};
    QTest::newRow("no tool: said at once, no power-cycle")
        << FirmwareKind::Regular << QString() << true << QString() << QStringList{notFound};
    // The expected text speaks of the tool alone, so an unchosen file must not bring a message of
    // its own here.
    QTest::newRow("no file chosen and no tool") << FirmwareKind::NotChosen << QString() << false << QString()
                                                << QStringList{notFound};
    // The power-cycle notice comes before the launch is tried, so it stays in the list although
    // the launch then fails. The failure follows as a second notice that ends with the reason the
    // start action gave.
    QTest::newRow("launch fails: reported after the launch")
        << FirmwareKind::Regular << tool << true << QStringLiteral("No such file or directory")
        << QStringList{powerCycle, started(console, QStringList{tool} + toolArguments(QStringLiteral("/dev/ttyUSB0"))),
                       QStringLiteral("/opt/quellart/quellart-console could not be started: No such file or directory")};
}

void TestWritePlan::stepsInOrder()
{
    QFETCH(flashjob::FirmwareKind, kind);
    QFETCH(QString, toolPath);
    QFETCH(bool, showProgress);
    QFETCH(QString, launchFailure);
    QFETCH(QStringList, steps);

    flashjob::WriteFacts facts;
    // The path and the kind must agree: a file that was not chosen has an empty path.
    facts.firmwarePath = kind == flashjob::FirmwareKind::NotChosen ? QString() : firmware;
    facts.firmware = kind;
    facts.portText = QStringLiteral("/dev/ttyUSB0");
    facts.showProgress = showProgress;
    facts.toolPath = toolPath;
    facts.toolDirectories = QStringList{QStringLiteral("/home/u"), QStringLiteral("/opt/quellart")};
    facts.consolePath = console;

    QStringList taken;
    flashjob::WriteActions actions;
    actions.notify = [&](const QString &notice) { taken << notice; };
    // Stands in for starting a process. It records the request first, then reports success only if
    // the row gives no launch failure; otherwise the row's text is passed back through reason.
    actions.start = [&](const flashjob::LaunchRequest &request, QString *reason) {
        taken << started(request.program, request.arguments);
        *reason = launchFailure;
        return launchFailure.isEmpty();
    };
    flashjob::carryOut(flashjob::planWrite(facts), actions);
    QCOMPARE(taken, steps);
}


void TestWritePlan::onlyTheReleasedFirmwareIsWritten_data()
{
    // The chosen path is compared with the released one and the released file's bytes with its
    // hash. A link to the file passes, but a copy with the same bytes does not.
    QTest::addColumn<QString>("chosen"); // in the test's folder, where released.bin is the released file
    QTest::addColumn<QByteArray>("releasedBytes"); // what released.bin holds when Write is pressed
    QTest::addColumn<bool>("refused");

    QTest::newRow("the released file") << QStringLiteral("released.bin") << QByteArray("v2.4") << false;
    QTest::newRow("a link to it") << QStringLiteral("link.bin") << QByteArray("v2.4") << false;
    QTest::newRow("another file, the same bytes") << QStringLiteral("copy.bin") << QByteArray("v2.4") << true;
    QTest::newRow("the released file, changed") << QStringLiteral("released.bin") << QByteArray("v2.5") << true;
    // Empty bytes mean that released.bin is not created at all, not that it is created empty.
    QTest::newRow("the released file, gone") << QStringLiteral("released.bin") << QByteArray() << true;
}

// The main window refuses at Write, naming the released file, before anything starts.
void TestWritePlan::onlyTheReleasedFirmwareIsWritten()
{
    QFETCH(QString, chosen);
    QFETCH(QByteArray, releasedBytes);
    QFETCH(bool, refused);
    QTemporaryDir folder;
    const QString released = folder.filePath(QStringLiteral("released.bin"));
    // Returns true only if the file opened and the number of bytes written equals the number
    // given, so the callers can wrap it in QVERIFY.
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(write(folder.filePath(QStringLiteral("copy.bin")), "v2.4"));
    if (!releasedBytes.isEmpty())
        QVERIFY(write(released, releasedBytes));
    // The target is relative and so is resolved in the link's own folder. Creating the link
    // succeeds even in the row where released.bin does not exist.
    QCOMPARE(symlink("released.bin", QFile::encodeName(folder.filePath(QStringLiteral("link.bin"))).constData()), 0);

    flashjob::WriteFacts facts;
    facts.firmwarePath = folder.filePath(chosen);
    facts.firmware = flashjob::FirmwareKind::Regular;
    facts.toolPath = tool;
    facts.consolePath = console;
    facts.portText = QStringLiteral("/dev/ttyUSB0");
    facts.releasedPath = released;
    // The recorded hash is that of "v2.4" in every row, in lower-case hex as toHex writes it. A
    // row whose file holds "v2.5" therefore differs from it.
    facts.releasedSha256 = QString::fromLatin1(QCryptographicHash::hash("v2.4", QCryptographicHash::Sha256).toHex());
    const flashjob::WritePlan plan = flashjob::planWrite(facts);
    // An accepted file is settled by the empty refusal; the checks below are for refused rows.
    if (!refused) {
        QCOMPARE(plan.refusal, QString());
        return;
    }
    QCOMPARE(plan.refusal, QStringLiteral("Nothing was written: this station writes only its released firmware, %1, and "
                                          "%2 is another file, or its bytes have changed since the release.")
                               .arg(released, facts.firmwarePath));
    // A refused plan must not carry a launch either, so that there is nothing to start even if the
    // refusal were overlooked.
    QVERIFY(plan.launch.program.isEmpty());
}

QTEST_GUILESS_MAIN(TestWritePlan)
void TestWritePlan::barcodeIsAskedForBeforeTheNotice_data()
{
    using flashjob::FirmwareKind;
    QTest::addColumn<FirmwareKind>("kind");
    QTest::addColumn<QString>("toolPath");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QStringList>("steps");

    // The same launch is expected whether or not a barcode was scanned: the scanned number travels
    // in the environment, not among the arguments.
    const QString launch = started(console, QStringList{tool} + toolArguments(QStringLiteral("/dev/ttyUSB0")));
    QTest::newRow("scanned: the scan, the notice, the launch with its value")
        << FirmwareKind::Regular << tool << false
        << QStringList{"scan", powerCycle, launch, "QUELLART_SCANNED_SERIAL=0000002A"};
    // The notice is missing too, not just the launch, so cancelling must end the run before the
    // user is told to power-cycle.
    QTest::newRow("cancelled: nothing after it") << FirmwareKind::Regular << tool << true << QStringList{"scan"};
    QTest::newRow("a refused file: no scan") << FirmwareKind::Folder << tool << false
                                             << QStringList{flashjob::firmwareRefusal(firmware, FirmwareKind::Folder)};
    // The expected text comes from a plan made of default facts. Those name neither a tool nor
    // folders to search, just like the facts of this row.
    QTest::newRow("no tool: no scan") << FirmwareKind::Regular << QString() << false
                                      << QStringList{flashjob::planWrite({}).refusal};
}

void TestWritePlan::barcodeIsAskedForBeforeTheNotice()
{
    QFETCH(flashjob::FirmwareKind, kind);
    QFETCH(QString, toolPath);
    QFETCH(bool, cancelled);
    QFETCH(QStringList, steps);

    flashjob::WriteFacts facts;
    facts.firmwarePath = firmware;
    facts.firmware = kind;
    facts.portText = QStringLiteral("/dev/ttyUSB0");
    facts.toolPath = toolPath;
    facts.consolePath = console;
    // Asks for the scan step. showProgress and the released file are left at their defaults, and
    // the scanned row expects the one-line notice.
    facts.numbersFromBarcode = true;

    QStringList taken;
    flashjob::WriteActions actions;
    actions.notify = [&](const QString &notice) { taken << notice; };
    // An empty optional means the user cancelled; a value is the scanned number, which must reach
    // the launch unchanged, leading zeros included.
    actions.scan = [&]() -> std::optional<QString> {
        taken << QStringLiteral("scan");
        return cancelled ? std::nullopt : std::optional<QString>(QStringLiteral("0000002A"));
    };
    // Besides the launch, this records the environment entries that contain the variable's name.
    // Other entries are left out of the comparison, while a second entry for the same variable
    // would show up as an extra step.
    actions.start = [&](const flashjob::LaunchRequest &request, QString *) {
        taken << started(request.program, request.arguments)
              << request.environment.filter(QStringLiteral("QUELLART_SCANNED_SERIAL"));
        return true;
    };
    flashjob::carryOut(flashjob::planWrite(facts), actions);
    QCOMPARE(taken, steps);
}

#include "test_writeplan.moc"
