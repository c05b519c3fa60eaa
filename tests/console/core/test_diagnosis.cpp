#include "diagnosis.h"
#include "transcript.h"

#include <QTest>

Q_DECLARE_METATYPE(ports::PortFacts)

using ports::PortFacts;

namespace {

PortFacts port(PortFacts::Kind kind, bool accessible = true, const QString &heldBy = {})
{
    return PortFacts{true, accessible, QStringLiteral("dialout"), heldBy, kind};
}

const PortFacts serialPort = port(PortFacts::Kind::Device);

} // namespace

class TestDiagnosis : public QObject
{
    Q_OBJECT
private slots:
    void diagnose_data();
    void diagnose();
    void exitZeroIsAWriteOnlyWhenTheToolReportsOne_data();
    void exitZeroIsAWriteOnlyWhenTheToolReportsOne();
};

void TestDiagnosis::diagnose_data()
{
    QTest::addColumn<QString>("transcript");
    QTest::addColumn<QString>("flashLine"); // replaces the tool's flash line where not empty
    QTest::addColumn<bool>("crashed");      // the tool killed, whatever the transcript's end
    QTest::addColumn<PortFacts>("port");
    QTest::addColumn<bool>("portAsked");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QString>("verdictStart");
    QTest::addColumn<QString>("hintStart");

    const QString capturedPort = QStringLiteral("/dev/ttyQuellartCapture");
    const QString work = QStringLiteral("/tmp/quellart-transcripts/");
    const QString tooLarge = QStringLiteral("Failed: the image is 131073 bytes, but the chip's flash holds 131072 bytes. "
                                            "The last 1 byte was not written.");

    QTest::newRow("success") << "success" << "" << false << serialPort << false << false << "" << "";
    QTest::newRow("image that fills the flash") << "image-fits-exactly" << "" << false << serialPort << false << false
                                                << "" << "";
    QTest::newRow("image larger than the flash, reported as success")
        << "image-larger-than-flash" << "" << false << serialPort << false << true << tooLarge
        << "Check that the firmware was built for this chip.";
    QTest::newRow("flash printed in bytes") << "image-larger-than-flash" << "- Flash      : Up to 131072b" << false
                                            << serialPort << false << true << tooLarge << "Check that the firmware";
    QTest::newRow("flash printed in MiB, image fits") << "image-larger-than-flash" << "- Flash      : Up to 1MiB"
                                                      << false << serialPort << false << false << "" << "";

    QTest::newRow("port does not exist") << "port-missing" << "" << false << PortFacts{} << true << true << ""
                                         << "The port /dev/ttyQuellartNoSuchPort does not exist.";
    QTest::newRow("/dev/null is not a serial port, whoever holds it")
        << "port-dev-null" << "" << false << port(PortFacts::Kind::Device, true, QStringLiteral("Xvfb (pid 7)")) << true
        << true << "" << "/dev/null is not a serial port: it is a device, but not a terminal. Pick the adapter's port";
    QTest::newRow("regular file as port") << "port-regular-file" << "" << false << port(PortFacts::Kind::RegularFile)
                                          << true << true << ""
                                          << work + "not-a-port is not a serial port: it is a regular file.";
    QTest::newRow("folder as port") << "port-directory" << "" << false << port(PortFacts::Kind::Directory) << true << true
                                    << "" << work + "a-directory is not a serial port: it is a folder.";
    QTest::newRow("named pipe as port") << "port-fifo" << "" << false << port(PortFacts::Kind::Fifo) << true << true
                                        << "" << work + "a-fifo is not a serial port: it is a named pipe.";
    QTest::newRow("port of a group the user is not in")
        << "port-no-permission" << "" << false << port(PortFacts::Kind::Device, false) << true << true << ""
        << "This user may not open /dev/pts/QUELLART; it belongs to the group dialout. Join that group with "
           "\"sudo usermod -aG dialout $USER\"";
    QTest::newRow("port locked by a program that is found")
        << "port-busy" << "" << false << port(PortFacts::Kind::Device, true, QStringLiteral("minicom (pid 4242)")) << true
        << true << "" << "The port " + capturedPort + " is in use by another program, minicom (pid 4242). Close it";
    QTest::newRow("port locked by a program that is not found")
        << "port-busy" << "" << false << serialPort << true << true << ""
        << "The port " + capturedPort + " is in use by another program. Close it there";
    QTest::newRow("port not opened, not reported busy: no holder blamed")
        << "port-no-permission" << "" << false << port(PortFacts::Kind::Device, true, QStringLiteral("ModemManager (pid 9)"))
        << true << true << "" << "The port /dev/pts/QUELLART could not be set up as a serial port.";

    QTest::newRow("no firmware chosen") << "firmware-path-empty" << "" << false << serialPort << false << true << ""
                                        << "No firmware file was chosen.";
    QTest::newRow("firmware file missing") << "firmware-missing" << "" << false << serialPort << false << true << ""
                                           << "The firmware file " + work + "missing.bin does not exist.";
    QTest::newRow("firmware file unreadable") << "firmware-unreadable" << "" << false << serialPort << false << true
                                              << "" << "This user may not read the firmware file " + work + "unreadable.bin.";
    QTest::newRow("port prompt passed as port") << "port-prompt" << "" << false << serialPort << false << true << ""
                                                << "No serial port was chosen. Click into the port box";

    QTest::newRow("chip silent") << "chip-silent" << "" << false << serialPort << false << true << ""
                                 << "The chip does not answer. Check that BOOT0 is high";
    QTest::newRow("erase refused") << "erase-refused" << "" << false << serialPort << false << true << ""
                                   << "The chip refused the command, as a read-protected chip does. stm32flash can "
                                      "lift the read protection (stm32flash -k " + capturedPort + ")";
    QTest::newRow("terminated mid-write") << "terminated-mid-write" << "" << false << serialPort << false << true << ""
                                          << "stm32flash was stopped before it finished";
    QTest::newRow("killed mid-write") << "killed-mid-write" << "" << false << serialPort << false << true << ""
                                      << "stm32flash was stopped before it finished";
    QTest::newRow("killed after it printed Done") << "success" << "" << true << serialPort << false << true << ""
                                                  << "stm32flash was stopped before it finished";
}

void TestDiagnosis::diagnose()
{
    QFETCH(QString, transcript);
    QFETCH(QString, flashLine);
    QFETCH(bool, crashed);
    QFETCH(PortFacts, port);
    QFETCH(bool, portAsked);
    QFETCH(bool, failed);
    QFETCH(QString, verdictStart);
    QFETCH(QString, hintStart);

    Transcript run = loadTranscript(transcript);
    QVERIFY2(run.loaded, qPrintable(transcript));
    if (!flashLine.isEmpty()) {
        const qsizetype start = run.output.indexOf(QStringLiteral("- Flash"));
        QVERIFY(start >= 0);
        run.output.replace(start, run.output.indexOf(u'\r', start) - start, flashLine);
    }
    if (crashed)
        run.end = {true, 0};
    int asked = 0;
    const console::Diagnosis diagnosis = console::diagnose(run.arguments, run.output, run.end, [&] {
        ++asked;
        return port;
    });
    QCOMPARE(diagnosis.failed, failed);
    QCOMPARE(asked, portAsked ? 1 : 0);
    // An empty start means there must be nothing at all.
    QVERIFY2(verdictStart.isEmpty() ? diagnosis.verdict.isEmpty() : diagnosis.verdict.startsWith(verdictStart),
             qPrintable(diagnosis.verdict));
    QVERIFY2(hintStart.isEmpty() ? diagnosis.hint.isEmpty() : diagnosis.hint.startsWith(hintStart),
             qPrintable(diagnosis.hint));
    QVERIFY2(port.heldBy.isEmpty() || !diagnosis.hint.contains(port.heldBy) || transcript == u"port-busy",
             qPrintable(diagnosis.hint));
}

void TestDiagnosis::exitZeroIsAWriteOnlyWhenTheToolReportsOne_data()
{
    QTest::addColumn<QString>("transcript"); // empty: a tool that printed nothing
    QTest::addColumn<QString>("ending");     // where not empty, replaces the output from the first progress report on
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("verified");
    QTest::addColumn<QString>("verdictStart");
    QTest::addColumn<QString>("toolWords"); // the tool's own words the verdict must quote

    const QString notWritten = QStringLiteral("Failed: stm32flash ended with exit status 0, but it did not report a "
                                              "finished write.");
    QTest::newRow("written and verified") << "success" << "" << false << true << "" << "";
    QTest::newRow("written without read-back") << "success-unverified" << "" << false << false << "" << "";
    QTest::newRow("empty image: erased, Done., nothing written")
        << "empty-image" << "" << true << false << notWritten << "\"Write to memory\", \"Erasing memory\", \"Done.\"";
    QTest::newRow("Done. at 0 %") << "success" << "\rWrote and verified address 0x08000000 (0.00%) Done.\r\n" << true
                                  << false << notWritten << "\"Wrote and verified address 0x08000000 (0.00%) Done.\"";
    QTest::newRow("Done. short of 100 %")
        << "success" << "\rWrote and verified address 0x08000100 (1.28%) \rWrote and verified address 0x08000200 (2.56%) \r\nDone.\r\n"
        << true << false << notWritten << "\"Erasing memory\", \"Wrote and verified address 0x08000200 (2.56%)\", \"Done.\"";
    QTest::newRow("progress at 100 % without Done.")
        << "success" << "\rWrote and verified address 0x08004e20 (100.00%) \r\n" << true << false << notWritten
        << "(100.00%)\"";
    QTest::newRow("nothing printed") << "" << "" << true << false
                                     << "Failed: stm32flash ended with exit status 0, but it printed nothing." << "";
    QTest::newRow("image larger than the flash, written to 100 %")
        << "image-larger-than-flash" << "" << true << false << "Failed: the image is 131073 bytes" << "";
}

// A status of 0 says little: stm32flash exits 0 after erasing the chip for an empty image.
void TestDiagnosis::exitZeroIsAWriteOnlyWhenTheToolReportsOne()
{
    QFETCH(QString, transcript);
    QFETCH(QString, ending);
    QFETCH(bool, failed);
    QFETCH(bool, verified);
    QFETCH(QString, verdictStart);
    QFETCH(QString, toolWords);

    Transcript run;
    if (!transcript.isEmpty()) {
        run = loadTranscript(transcript);
        QVERIFY2(run.loaded, qPrintable(transcript));
    }
    QCOMPARE(run.end.exitStatus, 0);
    QVERIFY(!run.end.crashed);
    if (!ending.isEmpty()) {
        const qsizetype firstReport = run.output.indexOf(QStringLiteral("\rWrote"));
        QVERIFY(firstReport > 0);
        run.output = run.output.first(firstReport) + ending;
    }
    const console::Diagnosis diagnosis =
        console::diagnose(run.arguments, run.output, run.end, [] { return serialPort; });
    QCOMPARE(diagnosis.failed, failed);
    QCOMPARE(diagnosis.verified, verified);
    QVERIFY2(verdictStart.isEmpty() ? diagnosis.verdict.isEmpty() : diagnosis.verdict.startsWith(verdictStart),
             qPrintable(diagnosis.verdict));
    QVERIFY2(diagnosis.verdict.contains(toolWords), qPrintable(diagnosis.verdict));
    QCOMPARE(diagnosis.hint.isEmpty(), !failed);
}

QTEST_GUILESS_MAIN(TestDiagnosis)
#include "test_diagnosis.moc"
