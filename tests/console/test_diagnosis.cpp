/*
 * Checks how the end of a run is turned into a verdict and a hint, one table row per situation. A
 * row joins tool output from shared pieces and adds the arguments, the exit status and what is
 * known of the port; the test function hands all of it to console::diagnose() and compares the
 * result. No tool, window or serial port is involved, so a case can be added by adding a row.
 */
#include "diagnosis.h"

#include <QTest>

// Lets the struct travel as a test data column, which stores its values as QVariant. It has to
// stand outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(console::PortFacts)

using namespace console;

namespace {

// What stm32flash 0.7 printed, standard error first, for runs against a simulated chip.
const QString header = QStringLiteral("stm32flash 0.7\n\nhttp://stm32flash.sourceforge.net/\n\n"
                                      "Using Parser : Raw BINARY\nSize         : %1\n"
                                      "Interface serial_posix: 57600 8E1\n");
// The flash size given here, 128 KiB or 131072 bytes, is the limit that the image sizes in the
// rows are measured against.
const QString chipFacts = QStringLiteral("Version      : 0x22\nOption 1     : 0x00\nOption 2     : 0x00\n"
                                         "Device ID    : 0x0410 (STM32F10xxx Medium-density)\n"
                                         "- RAM        : Up to 20KiB  (512b reserved by bootloader)\n"
                                         "- Flash      : Up to 128KiB (size first sector: 4x1024)\n"
                                         "- Option RAM : 16b\n- System RAM : 2KiB\n");

// Puts standard error in front, then the header with the image size filled in, then the rest of
// standard output.
QString output(const QString &standardError, qint64 size, const QString &rest)
{
    return standardError + header.arg(size) + rest;
}

QStringList arguments(const QString &firmware, const QString &port)
{
    // The port is split at spaces, so the prompt "Select Comport" arrives as two arguments, as it
    // would from an unquoted command line. The firmware is not split: an empty name stays as an
    // empty argument after -w.
    return QStringList{"-v", "-w", firmware, "-i", "rts,-rts"} + port.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A port with nothing wrong: it exists, this user may open it, it belongs to a group, and no
// program is named as holding it.
const PortFacts presentPort{true, true, QStringLiteral("dialout"), QString()};

} // namespace

class TestDiagnosis : public QObject
{
    Q_OBJECT
private slots:
    void diagnose_data();
    void diagnose();
};

void TestDiagnosis::diagnose_data()
{
    QTest::addColumn<QStringList>("toolArguments");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<PortFacts>("port");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QString>("verdictStart");
    QTest::addColumn<QString>("hintStart");

    const QStringList normal = arguments("/fw/app.bin", "/dev/ttyUSB0");
    // The last address fits the 1025 byte image: 0x401 is 1025, counted from 0x08000000.
    const QString written = chipFacts + QStringLiteral("Write to memory\nErasing memory\n"
                                                       "\rWrote and verified address 0x08000401 (100.00%) Done.\n");
    const QString openFailed = QStringLiteral("Error probing interface \"serial_posix\"\nCannot handle device "
                                              "\"/dev/ttyUSB0\"\nFailed to open port: /dev/ttyUSB0\n");

    QTest::newRow("success") << normal << output({}, 1025, written) << 0 << presentPort << false << "" << "";
    // This row and the next three share the same output and exit status. Only the port facts
    // differ, so they alone must decide which of the four hints is given.
    QTest::newRow("port does not exist") << normal << output(openFailed, 1025, {}) << 1 << PortFacts{} << true << ""
                                         << "The port /dev/ttyUSB0 does not exist. Check the adapter's USB cable";
    QTest::newRow("port not for this user")
        << normal << output(openFailed, 1025, {}) << 1 << PortFacts{true, false, "dialout", {}} << true << ""
        << "This user may not open /dev/ttyUSB0; it belongs to the group dialout. Join that group with "
           "\"sudo usermod -aG dialout $USER\"";
    QTest::newRow("port held by another program")
        << normal << output(openFailed, 1025, {}) << 1 << PortFacts{true, true, "dialout", "minicom (pid 4242)"} << true
        << "" << "The port /dev/ttyUSB0 is in use by another program, minicom (pid 4242).";
    QTest::newRow("port cannot be opened, cause unseen")
        << normal << output(openFailed, 1025, {}) << 1 << presentPort << true << ""
        << "The port /dev/ttyUSB0 could not be opened; another program may be using it.";
    QTest::newRow("chip silent") << normal
                                 << output("Failed to init device, timeout.\n", 1025, "GPIO sequence end\n\n") << 1
                                 << presentPort << true << "" << "The chip does not answer. Check that BOOT0 is high";
    // The hint repeats the port inside a command, so it has to be taken from the tool's arguments.
    QTest::newRow("erase refused") << normal
                                   << output("Got NACK from device on command 0x43\nCan't initiate chip page erase!\n"
                                             "Failed to erase memory\n",
                                             1025, chipFacts + "Write to memory\nErasing memory\n")
                                   << 1 << presentPort << true << ""
                                   << "The chip refused the command, as a read-protected chip does. stm32flash can "
                                      "lift the read protection (stm32flash -k /dev/ttyUSB0)";
    // The tool reports success with status 0, yet the run counts as failed: 131073 - 131072 leaves
    // 1 byte unwritten. The verdict must also use the singular "byte".
    QTest::newRow("image larger than flash, reported as success")
        << normal << output({}, 131073, written) << 0 << presentPort << true
        << "Failed: the image is 131073 bytes, but the chip's flash holds 131072 bytes. The last 1 byte was not "
           "written."
        << "Check that the firmware was built for this chip.";
    // The boundary itself: 131072 bytes fill the flash completely and must not be reported as too
    // large.
    QTest::newRow("image that fits exactly") << normal << output({}, 131072, written) << 0 << presentPort << false << ""
                                             << "";
    QTest::newRow("no firmware chosen") << arguments("", "/dev/ttyUSB0") << QStringLiteral("Failed to open file\n") << 1
                                        << presentPort << true << "" << "No firmware file was chosen.";
    QTest::newRow("port prompt passed as port")
        << arguments("/fw/app.bin", "Select Comport") << QStringLiteral("Invalid usage\n") << 1 << PortFacts{} << true
        << "" << "No serial port was chosen. Click into the port box";
    // With nothing recognisable in the output the run still counts as failed, but verdict and hint
    // stay empty rather than offering a guess.
    QTest::newRow("unknown failure") << normal << QStringLiteral("something else\n") << 2 << presentPort << true << ""
                                     << "";
}

void TestDiagnosis::diagnose()
{
    QFETCH(QStringList, toolArguments);
    QFETCH(QString, output);
    QFETCH(int, exitStatus);
    QFETCH(PortFacts, port);
    QFETCH(bool, failed);
    QFETCH(QString, verdictStart);
    QFETCH(QString, hintStart);
    // The qualified name is required, because within this class plain diagnose means the test slot
    // itself. The port facts are passed as a function, so the row's values take the place of a
    // look at a real device.
    const Diagnosis diagnosis = console::diagnose(toolArguments, output, ToolEnd{false, exitStatus}, [port] { return port; });
    QCOMPARE(diagnosis.failed, failed);
    // An empty start means there must be nothing at all.
    QVERIFY2(verdictStart.isEmpty() ? diagnosis.verdict.isEmpty() : diagnosis.verdict.startsWith(verdictStart),
             qPrintable(diagnosis.verdict));
    QVERIFY2(hintStart.isEmpty() ? diagnosis.hint.isEmpty() : diagnosis.hint.startsWith(hintStart),
             qPrintable(diagnosis.hint));
}

// Only text is compared, so the test runs without a GUI application and needs no display.
QTEST_GUILESS_MAIN(TestDiagnosis)
#include "test_diagnosis.moc"
