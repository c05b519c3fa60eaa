#include "diagnosis.h"

#include "captions.h"
#include "runfacts.h"
#include "toolparams.h"

namespace console {

namespace {

// A port is looked for among terminals, so a device is named as one that is none; a named pipe
// ends the sentence without the firmware notice's "(FIFO)".
QString kindText(ports::PortFacts::Kind kind)
{
    if (kind == ports::PortFacts::Kind::Device)
        return QStringLiteral("a device, but not a terminal");
    if (kind == ports::PortFacts::Kind::Fifo)
        return QStringLiteral("a named pipe");
    return pathkind::pathKindWords(kind);
}

QString portHint(const QString &portName, const QString &output, const ports::PortFacts &port)
{
    if (!port.exists)
        return QStringLiteral("The port %1 does not exist. Check the adapter's USB cable, then pick the port again "
                              "from the list.")
            .arg(portName);
    // stm32flash warns "Not a tty" for a file or a device such as /dev/null that it cannot set up.
    if (port.kind != ports::PortFacts::Kind::Device || output.contains(QLatin1String("Not a tty")))
        return QStringLiteral("%1 is not a serial port: it is %2. Pick the adapter's port from the list, then press "
                              "%3 again.")
            .arg(portName, kindText(port.kind), flashjob::writeCaption());
    if (!port.accessible)
        return QStringLiteral("This user may not open %1; it belongs to the group %2. Join that group with "
                              "\"sudo usermod -aG %2 $USER\", then log out and in again.")
            .arg(portName, port.group);
    // Only the tool knows that the port is locked by another program; a program that merely has it
    // open (a desktop service, a terminal) may not be what stopped it.
    if (output.contains(QLatin1String(" is already open"))) {
        const QString holder = port.heldBy.isEmpty() ? QString() : QStringLiteral(", ") + port.heldBy;
        return QStringLiteral("The port %1 is in use by another program%2. Close it there, then press %3 again.")
            .arg(portName, holder, flashjob::writeCaption());
    }
    return QStringLiteral("The port %1 could not be set up as a serial port. Check that it is the adapter's port, "
                          "then press %2 again.")
        .arg(portName, flashjob::writeCaption());
}

QString hintFor(const QStringList &toolArguments, const QString &output, const ToolEnd &end,
                const std::function<ports::PortFacts()> &portFacts)
{
    const QString firmware = flashjob::firmwareArgument(toolArguments);
    const QStringList portWords = flashjob::portArguments(toolArguments);
    const QString portName = portWords.join(QLatin1Char(' '));
    if (firmware.isEmpty())
        return QStringLiteral("No firmware file was chosen. Choose one with %1, then press %2 again.")
            .arg(flashjob::selectFileCaption(), flashjob::writeCaption());
    if (portName.isEmpty() || portName == flashjob::portPrompt())
        return QStringLiteral("No serial port was chosen. Click into the port box and pick the adapter's port from "
                              "the list, then press %1 again.")
            .arg(flashjob::writeCaption());
    if (output.contains(firmware + QStringLiteral(": Permission denied")))
        return QStringLiteral("This user may not read the firmware file %1. Make it readable, or choose a copy with "
                              "%2, then press %3 again.")
            .arg(firmware, flashjob::selectFileCaption(), flashjob::writeCaption());
    if (output.contains(firmware + QStringLiteral(": No such file or directory")))
        return QStringLiteral("The firmware file %1 does not exist. Choose it again with %2, then press %3 again.")
            .arg(firmware, flashjob::selectFileCaption(), flashjob::writeCaption());
    if (output.contains(QLatin1String("Failed to open port")))
        return portHint(portName, output, portFacts());
    if (output.contains(QLatin1String("Failed to init device")))
        return QStringLiteral("The chip does not answer. Check that BOOT0 is high so that the chip starts in its "
                              "bootloader, that the adapter's RTS line drives the chip's reset, and that TX and RX are "
                              "crossed (adapter TX to chip RX). Then press %1 again.")
            .arg(flashjob::writeCaption());
    if (output.contains(QLatin1String("Got NACK from device")))
        return QStringLiteral("The chip refused the command, as a read-protected chip does. stm32flash can lift the "
                              "read protection (stm32flash -k %1), which erases the whole chip.")
            .arg(portName);
    if (end.crashed)
        return QStringLiteral("stm32flash was stopped before it finished, so the chip may hold only part of the "
                              "firmware. Press %1 to write it again.")
            .arg(flashjob::writeCaption());
    return {};
}

// The last lines of the output as a terminal shows them: of a line rewritten after carriage
// returns, the text written last.
QStringList lastShownLines(const QString &output, qsizetype count)
{
    QStringList shown;
    for (const QStringView line : QStringView(output).split(u'\n')) {
        const QList<QStringView> passes = line.split(u'\r', Qt::SkipEmptyParts);
        const QStringView text = passes.isEmpty() ? QStringView() : passes.constLast().trimmed();
        if (!text.isEmpty())
            shown << text.toString();
    }
    return shown.mid(qMax<qsizetype>(0, shown.size() - count));
}

} // namespace

Diagnosis diagnose(const QStringList &toolArguments, const QString &output, const ToolEnd &end,
                   const std::function<ports::PortFacts()> &portFacts)
{
    Diagnosis diagnosis;
    diagnosis.failed = end.crashed || end.exitStatus != 0;
    // stm32flash writes what fits of a larger image, prints 100 % and exits 0.
    const RunFacts facts = readRunFacts(output);
    const qint64 image = facts.imageSize.value_or(0);
    const qint64 flash = facts.flashSize.value_or(0);
    if (image > 0 && flash > 0 && image > flash) {
        diagnosis.failed = true;
        const qint64 missing = image - flash;
        diagnosis.verdict = QStringLiteral("Failed: the image is %1 bytes, but the chip's flash holds %2 bytes. The last %3 "
                                           "%4 not written.")
                                .arg(image)
                                .arg(flash)
                                .arg(missing)
                                .arg(missing == 1 ? QStringLiteral("byte was") : QStringLiteral("bytes were"));
        diagnosis.hint = QStringLiteral("Check that the firmware was built for this chip.");
        return diagnosis;
    }
    if (diagnosis.failed) {
        diagnosis.hint = hintFor(toolArguments, output, end, portFacts);
        return diagnosis;
    }
    // Only the tool's last report says that the whole image went in: an empty image, for one, is
    // erased, "Done." and exit status 0 with nothing written.
    if (!facts.done || facts.percent != 100.0) {
        diagnosis.failed = true;
        const QStringList lastWords = lastShownLines(output, 3);
        diagnosis.verdict = lastWords.isEmpty()
                                ? QStringLiteral("Failed: stm32flash ended with exit status 0, but it printed nothing.")
                                : QStringLiteral("Failed: stm32flash ended with exit status 0, but it did not report "
                                                 "a finished write. It last said: \"%1\"")
                                      .arg(lastWords.join(QStringLiteral("\", \"")));
        diagnosis.hint = QStringLiteral("The chip may be erased, or hold only part of the firmware. Check the firmware "
                                        "file, then press %1 again.")
                             .arg(flashjob::writeCaption());
        return diagnosis;
    }
    diagnosis.verified = facts.verified;
    return diagnosis;
}

} // namespace console
