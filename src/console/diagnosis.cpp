/*
 * Works out from the tool's arguments, output and end whether a run failed and what its user can
 * do about it. diagnose() compares the image with the chip's flash first, and turns to hintFor()
 * when that comparison finds nothing and the tool itself failed. hintFor() tries its causes in
 * order and the first match gives the hint; the port is looked at through the portFacts callback,
 * and just where the tool could not open it.
 */
#include "diagnosis.h"

#include "toolparams.h"

#include <QRegularExpression>

namespace console {

namespace {

// stm32flash prints "Size         : 131073" for the image and "- Flash      : Up to 128KiB" for the
// chip; -1 where either is missing.
qint64 imageSize(const QString &output)
{
    // Built once and kept; MultilineOption lets ^ and $ match at each line rather than at the ends
    // of the whole output.
    static const QRegularExpression size(QStringLiteral("^Size\\s*:\\s*(\\d+)\\s*$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = size.match(output);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

qint64 flashSize(const QString &output)
{
    static const QRegularExpression flash(QStringLiteral("^- Flash\\s*:\\s*Up to (\\d+)\\s*(KiB|MiB|b)\\b"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = flash.match(output);
    if (!match.hasMatch())
        return -1;
    const qint64 amount = match.captured(1).toLongLong();
    const QString unit = match.captured(2);
    // "Up to 128KiB" gives 128 * 1024 = 131072. The pattern lets three units through, so what is
    // left here is "b", plain bytes.
    return unit == QLatin1String("MiB") ? amount * 1024 * 1024 : unit == QLatin1String("KiB") ? amount * 1024 : amount;
}

QString hintFor(const QStringList &toolArguments, const QString &output, const std::function<PortFacts()> &portFacts)
{
    const QStringList portWords = flashjob::portArguments(toolArguments);
    const QString portName = portWords.join(QLatin1Char(' '));
    // Missing choices are tested before the output, since they explain the failure whatever the
    // tool printed.
    if (flashjob::firmwareArgument(toolArguments).isEmpty())
        return QStringLiteral("No firmware file was chosen. Choose one with Select File, then press Write STM again.");
    // The port box's prompt in place of a name counts as no port.
    if (portName.isEmpty() || portName == flashjob::portPrompt())
        return QStringLiteral("No serial port was chosen. Click into the port box and pick the adapter's port from "
                              "the list, then press Write STM again.");
    if (output.contains(QLatin1String("Failed to open port"))) {
        // Asked once, then tested in this order so that advice about groups or other programs is
        // given for a port that exists.
        const PortFacts port = portFacts();
        if (!port.exists)
            return QStringLiteral("The port %1 does not exist. Check the adapter's USB cable, then pick the port again "
                                  "from the list.")
                .arg(portName);
        // Both values go into one arg() call, which fills both places of %2 and does not take a
        // "%1" inside a value for a marker.
        if (!port.accessible)
            return QStringLiteral("This user may not open %1; it belongs to the group %2. Join that group with "
                                  "\"sudo usermod -aG %2 $USER\", then log out and in again.")
                .arg(portName, port.group);
        if (!port.heldBy.isEmpty())
            return QStringLiteral("The port %1 is in use by another program, %2. Close it there, then press Write STM "
                                  "again.")
                .arg(portName, port.heldBy);
        // The port exists, may be opened and has no known holder, so the hint can name a possible
        // cause and no more.
        return QStringLiteral("The port %1 could not be opened; another program may be using it. Close it there, "
                              "then press Write STM again.")
            .arg(portName);
    }
    if (output.contains(QLatin1String("Failed to init device")))
        return QStringLiteral("The chip does not answer. Check that BOOT0 is high so that the chip starts in its "
                              "bootloader, that the adapter's RTS line drives the chip's reset, and that TX and RX are "
                              "crossed (adapter TX to chip RX). Then press Write STM again.");
    if (output.contains(QLatin1String("Got NACK from device")))
        return QStringLiteral("The chip refused the command, as a read-protected chip does. stm32flash can lift the "
                              "read protection (stm32flash -k %1), which erases the whole chip.")
            .arg(portName);
    return {};
}

} // namespace

Diagnosis diagnose(const QStringList &toolArguments, const QString &output, const ToolEnd &end,
                   const std::function<PortFacts()> &portFacts)
{
    Diagnosis diagnosis;
    diagnosis.failed = end.crashed || end.exitStatus != 0;
    // stm32flash writes what fits of a larger image, prints 100 % and exits 0.
    const qint64 image = imageSize(output);
    const qint64 flash = flashSize(output);
    // Both sizes must be known: a -1 from either skips this check and leaves the verdict to the
    // exit status. An image of 131073 bytes for a flash of 131072 gives missing = 1, and the text
    // ends "The last 1 byte was not written."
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
    // A run that did not fail gets no hint, and its port is not looked at.
    if (diagnosis.failed)
        diagnosis.hint = hintFor(toolArguments, output, portFacts);
    return diagnosis;
}

} // namespace console
