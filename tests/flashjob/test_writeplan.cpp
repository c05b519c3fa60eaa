#include "writeplan.h"

#include <QTest>

Q_DECLARE_METATYPE(flashjob::FirmwareKind)

namespace {

const QString powerCycle = QStringLiteral("Once the programming is ready, please powercycle the unit");
const QString tool = QStringLiteral("/usr/bin/stm32flash");
const QString console = QStringLiteral("/opt/quellart/quellart-console");
const QString firmware = QStringLiteral("/home/u/fw/x.bin");

QString started(const QString &program, const QStringList &arguments)
{
    return QStringLiteral("start ") + QStringList(QStringList{program} + arguments).join(QLatin1Char('|'));
}

QStringList toolArguments(const QString &port)
{
    return QStringList{QStringLiteral("-v"), QStringLiteral("-w"), firmware, QStringLiteral("-i"),
                       QStringLiteral("rts,-rts"), port};
}

} // namespace

class TestWritePlan : public QObject
{
    Q_OBJECT
private slots:
    void stepsInOrder_data();
    void stepsInOrder();
};

void TestWritePlan::stepsInOrder_data()
{
    using flashjob::FirmwareKind;
    QTest::addColumn<FirmwareKind>("kind");
    QTest::addColumn<QString>("toolPath");
    QTest::addColumn<bool>("showProgress");
    QTest::addColumn<QString>("launchFailure");
    QTest::addColumn<QStringList>("steps");

    const QString notFound =
        QStringLiteral("stm32flash could not be started: it was not found on PATH, nor in:\n/home/u\n/opt/quellart\n\n"
                       "Install it with:\nsudo apt install stm32flash");
    const QString hiddenPowerCycle = powerCycle + QStringLiteral("\rNo info is shown!");
    const QString empty = QStringLiteral("The firmware file /home/u/fw/x.bin is empty. Nothing was written: stm32flash "
                                         "would erase the chip and report success. Choose the right file with Select File.");
    const auto irregular = [](const char *kindWords) {
        return QStringLiteral("The firmware path /home/u/fw/x.bin leads to %1, not to a file. Nothing was written: "
                              "stm32flash would take it for an empty image and erase the chip, or wait for ever. "
                              "Choose a firmware file with Select File.")
            .arg(QLatin1String(kindWords));
    };

    QTest::newRow("shown: notice, then the console runs the tool")
        << FirmwareKind::Regular << tool << true << QString()
        << QStringList{powerCycle, started(console, QStringList{tool} + toolArguments(QStringLiteral("/dev/ttyUSB0")))};
    QTest::newRow("hidden: two-line notice, then the console runs the tool")
        << FirmwareKind::Regular << tool << false << QString()
        << QStringList{hiddenPowerCycle, started(console, QStringList{tool} + toolArguments(QStringLiteral("/dev/ttyUSB0")))};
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
    QTest::newRow("empty file and no tool: the file first")
        << FirmwareKind::Empty << QString() << true << QString() << QStringList{empty};
    QTest::newRow("FIFO and no tool: the file first")
        << FirmwareKind::Fifo << QString() << true << QString() << QStringList{irregular("a named pipe (FIFO)")};
    QTest::newRow("no tool: said at once, no power-cycle")
        << FirmwareKind::Regular << QString() << true << QString() << QStringList{notFound};
    QTest::newRow("no file chosen and no tool") << FirmwareKind::NotChosen << QString() << false << QString()
                                                << QStringList{notFound};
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
    actions.start = [&](const flashjob::LaunchRequest &request, QString *reason) {
        taken << started(request.program, request.arguments);
        *reason = launchFailure;
        return launchFailure.isEmpty();
    };
    flashjob::carryOut(flashjob::planWrite(facts), actions);
    QCOMPARE(taken, steps);
}

QTEST_GUILESS_MAIN(TestWritePlan)
#include "test_writeplan.moc"
