/*
 * Turns an ended run into a Diagnosis: a verdict, a hint on what to do and, where one helps, a
 * command. diagnose() deals first with runs that hold -k, images larger than the flash and runs
 * that ended without reporting a finished write; other failures go to explainFailure(), which
 * picks the words by the cause in the RunEnd. That hands port trouble to explainPort() and a
 * silent chip to explainSilentChip(). The tool's output supplies details such as addresses and
 * versions. The port's facts come through a callable, called just on the branches that use them.
 */
#include "diagnosis.h"

#include "captions.h"
#include "consolecaptions.h"
#include "consoletext.h"
#include "pluralcount.h"
#include "toolparams.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace console {

namespace {

// A port is looked for among terminals, so a device is named as one that is none; a named pipe
// ends the sentence without the firmware notice's "(FIFO)".
QString kindText(ports::PortFacts::Kind kind)
{
    if (kind == ports::PortFacts::Kind::Device)
        return QCoreApplication::translate("Diagnosis", "a device, but not a terminal");
    if (kind == ports::PortFacts::Kind::Fifo)
        return QCoreApplication::translate("Diagnosis", "a named pipe");
    // The remaining kinds take the shared wording; the two above differ because the text goes into
    // the sentence "it is %2".
    return pathkind::pathKindWords(kind);
}

// What stm32flash printed first: "stm32flash 0.7".
QString toolVersion(const QString &output)
{
    // The capture runs up to the next white space, so "stm32flash 0.7" gives 0.7. Without a match
    // a bracketed phrase takes its place, which keeps the sentence about an unknown device
    // readable.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("stm32flash (\\S+)")).match(output);
    return match.hasMatch() ? match.captured(1) : QCoreApplication::translate("Diagnosis", "(version unknown)");
}

// Debian's group for serial ports, and the udev rule that gives it a port whose group has no rights:
// matched on the USB adapter's vendor and product where the port is on USB, so that it holds for
// the adapter whatever name it is given when plugged in; otherwise on the port's own name.
QString serialGroup()
{
    return QStringLiteral("dialout");
}

// The hint and the command both take the path from here, so the file the user reads about is the
// one that gets written.
QString udevRuleFile()
{
    return QStringLiteral("/etc/udev/rules.d/70-quellart-serial.rules");
}

QString serialPortRule(const QString &portName, const QString &usbVidPid)
{
    // Both IDs must be there: "1234:abcd" matches on vendor 1234 and product abcd. An empty text
    // splits into one part and "1234:" leaves the second empty, so both fall back to the port's
    // name.
    const QStringList ids = usbVidPid.split(u':');
    // For the fallback, /dev/ttyS0 becomes ttyS0, since udev's KERNEL holds the name without its
    // directory. A name without a slash stays whole, because lastIndexOf() gives -1 and the cut
    // starts at 0.
    const QString match = ids.size() == 2 && !ids.first().isEmpty() && !ids.last().isEmpty()
        ? QStringLiteral("ATTRS{idVendor}==\"%1\", ATTRS{idProduct}==\"%2\"").arg(ids.first(), ids.last())
        : QStringLiteral("KERNEL==\"%1\"").arg(portName.mid(portName.lastIndexOf(u'/') + 1));
    // Mode 0660 lets owner and group read and write and shuts out the rest, so the user has to be
    // in the group for the rule to help.
    return QStringLiteral("SUBSYSTEM==\"tty\", %1, GROUP=\"%2\", MODE=\"0660\"").arg(match, serialGroup());
}

// Which of the port's explanations applies, the relay decided from the tool's words and the port's
// state; the port's facts here give the details of each.
void explainPort(Diagnosis &diagnosis, const QString &portName, relay::protocol::Cause cause,
                 const ports::PortFacts &port)
{
    using relay::protocol::Cause;
    // Two captions are in use: this one where the run can be repeated from the console, and
    // flashjob::writeCaption() where the hint sends the user to the main window, for instance to
    // pick another port.
    const QString again = writeAgainCaption();
    // Has to come before the plain case of a missing port, which would otherwise catch it and
    // blame the cable. Both facts are needed: brltty installed, and an adapter plugged in of a
    // kind that it takes.
    if (cause == Cause::PortMissing && port.brlttyInstalled && !port.adapterBrlttyTakes.isEmpty()) {
        diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                     "The port %1 does not exist, and a %2 adapter is plugged in: "
                                                     "brltty, the braille display service installed here, takes such "
                                                     "adapters as soon as they are plugged in, and their port goes "
                                                     "away. Remove brltty with the command below, unplug the adapter "
                                                     "and plug it in again, then press %3.")
                             .arg(portName, port.adapterBrlttyTakes, again);
        // Commands are kept as a list of words with the program first, not as one line of text.
        diagnosis.command = QStringList{QStringLiteral("sudo"), QStringLiteral("apt"), QStringLiteral("remove"),
                                        QStringLiteral("brltty")};
        return;
    }
    if (cause == Cause::PortMissing) {
        diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                     "The port %1 does not exist. Check the adapter's USB cable, "
                                                     "then pick the port again from the list in the main window and "
                                                     "press %2 there.")
                             .arg(portName, flashjob::writeCaption());
        return;
    }
    // stm32flash warns "Not a tty" for a file or a device such as /dev/null that it cannot set up.
    if (cause == Cause::NotAPort) {
        diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                     "%1 is not a serial port: it is %2. Pick the adapter's port "
                                                     "from the list in the main window, then press %3 there.")
                             .arg(portName, kindText(port.kind), flashjob::writeCaption());
        return;
    }
    // Asked before the advice to join the group: this user has joined it already, and running
    // usermod again would change nothing. Groups are given to a process at login, so a new login
    // is what helps, and no command is offered.
    if (cause == Cause::Permission && port.groupJoinedSinceLogin) {
        diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                     "This user is in the group %2 that may open %1, but this login "
                                                     "does not have the group yet: it was joined after logging in. "
                                                     "Log out and in again (or restart), then press %3 in the main "
                                                     "window.")
                             .arg(portName, port.group, flashjob::writeCaption());
        return;
    }
    // Joining the port's group helps only where the group may read and write it; root's group is
    // never one to join.
    if (cause == Cause::Permission && port.groupMayReadWrite && port.group != QLatin1String("root")) {
        diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                     "This user may not open %1; it belongs to the group %2. Join "
                                                     "that group with the command below, then log out and in again.")
                             .arg(portName, port.group);
        // The -a matters: -G alone would replace the user's other supplementary groups instead of
        // adding one. $USER is stored here as plain text, for a shell to fill in.
        diagnosis.command = QStringList{QStringLiteral("sudo"), QStringLiteral("usermod"), QStringLiteral("-aG"),
                                        port.group, QStringLiteral("$USER")};
        return;
    }
    // What is left of the permission cases: the group may not both read and write the port, or it
    // is root. Joining the port's group is no way out here, so the rule moves the port to the
    // group from serialGroup().
    if (cause == Cause::Permission) {
        const QString rule = serialPortRule(portName, port.usbVidPid);
        // All seven values go into one arg() call, which fills the markers in a single pass:
        // nothing in the rule or a name is taken for a marker, and %4 is filled at each of its
        // places.
        diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                     "This user may not open %1, and no group may: it belongs to %2, "
                                                     "and its group %3 has no rights on it. A udev rule gives the "
                                                     "group %4 the port: the command below writes the line %5 into "
                                                     "%6 and applies it. If this user is not in the group %4 yet, "
                                                     "join it (sudo usermod -aG %4 $USER) and log out and in again. "
                                                     "Then press %7.")
                             .arg(portName, port.owner, port.group, serialGroup(), rule, udevRuleFile(), again);
        // The whole line is handed to sh under sudo because the redirection into /etc must happen
        // with root's rights; with sudo before echo alone, the user's own shell would open the
        // file. Reloading makes udev read the new rule, and the trigger applies it to ports that
        // are already there, without plugging the adapter in again.
        diagnosis.command = QStringList{QStringLiteral("sudo"), QStringLiteral("sh"), QStringLiteral("-c"),
                                        QStringLiteral("echo '%1' > %2 && udevadm control --reload-rules && "
                                                       "udevadm trigger --subsystem-match=tty")
                                            .arg(rule, udevRuleFile())};
        return;
    }
    // Only the tool knows that the port is locked by another program; a program that merely has it
    // open (a desktop service, a terminal) may not be what stopped it.
    if (cause == Cause::PortBusy && port.heldByConsole > 0) {
        // A pid above 0 means that another console holds the port. This comes before the general
        // case because the user can be told which console to go to, and that waiting is enough.
        diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                     "The port %1 is in use by another Quellart console (pid %2): "
                                                     "its write is still running. Wait for it to finish, or stop it "
                                                     "in that console, then press %3.")
                             .arg(portName)
                             .arg(port.heldByConsole)
                             .arg(again);
        return;
    }
    if (cause == Cause::PortBusy) {
        // The comma belongs to the holder's text, so the sentence reads well both ways: "by
        // another program, NAME." with a known holder and "by another program." without one.
        const QString holder = port.heldBy.isEmpty() ? QString() : QStringLiteral(", ") + port.heldBy;
        diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                     "The port %1 is in use by another program%2. Close it there, "
                                                     "then press %3.")
                             .arg(portName, holder, again);
        return;
    }
    // The causes tested above have all returned by now, so of the five that explainFailure()
    // passes on, PortSetup ends here.
    diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                 "The port %1 could not be set up as a serial port. Check that it is "
                                                 "the adapter's port, then press %2.")
                         .arg(portName, again);
}

// The port's name is tested first, so the facts are gathered only for a ttyACM port; for other
// ports portFacts is not called at all. The output plays no part, as a chip that does not answer
// leaves no detail to quote.
void explainSilentChip(Diagnosis &diagnosis, const QStringList &toolArguments, const QString &portName,
                       const std::function<ports::PortFacts()> &portFacts)
{
    // ModemManager sends its own probes to a new ttyACM port for a while after it appears.
    if (portName.contains(QLatin1String("ttyACM")) && portFacts().modemManagerRunning) {
        diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                     "The chip does not answer, and ModemManager runs here: it "
                                                     "probes a new ttyACM port as a modem and garbles the "
                                                     "bootloader's start. Stop it with the command below, then press "
                                                     "%1.")
                             .arg(writeAgainCaption());
        diagnosis.command = QStringList{QStringLiteral("sudo"), QStringLiteral("systemctl"), QStringLiteral("stop"),
                                        QStringLiteral("ModemManager")};
        return;
    }
    // The usual causes in one hint, since silence alone does not tell them apart: boot pin, reset
    // line, crossed wires, wrong port, and a rate too high for the adapter.
    diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                 "The chip does not answer. Check that BOOT0 is high so that the "
                                                 "chip starts in its bootloader, that the adapter's RTS line drives "
                                                 "the chip's reset, that TX and RX are crossed (adapter TX to chip "
                                                 "RX), and that %1 is the adapter's port. Then press %2. Some "
                                                 "adapters only manage a slower rate; the command below writes at "
                                                 "19200 baud.")
                         .arg(portName, writeAgainCaption());
    // The slower rate is put in front of the run's whole argument list, so the command keeps the
    // same port, firmware and other options.
    diagnosis.command = QStringList{QStringLiteral("stm32flash"), QStringLiteral("-b"), QStringLiteral("19200")}
    + toolArguments;
}

// Sets the hint and, for some causes, the command; the verdict is left untouched. A cause without
// words of its own leaves the hint empty, unless the tool crashed. The checks on the arguments
// return before the cause is looked at.
void explainFailure(Diagnosis &diagnosis, const QStringList &toolArguments, const QString &output,
                    const relay::protocol::RunEnd &end,
                    const std::function<ports::PortFacts()> &portFacts)
{
    const QString firmware = flashjob::firmwareArgument(toolArguments);
    // The port's words are kept in two forms: as a list to append to a command, where each stays
    // an argument of its own, and joined by blanks to be named in a sentence.
    const QStringList portWords = flashjob::portArguments(toolArguments);
    const QString portName = portWords.join(QLatin1Char(' '));
    const QString again = writeAgainCaption();
    // The command first: without a firmware or a port chosen, the tool fails in whatever words fit.
    if (firmware.isEmpty() && !toolArguments.contains(QLatin1String("-k"))) {
        diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                     "No firmware file was chosen. Choose one with %1 in the main "
                                                     "window, then press %2 there.")
                             .arg(flashjob::selectFileCaption(), flashjob::writeCaption());
        return;
    }
    // The port box's prompt can arrive in place of a port when none was picked, so that text
    // counts as no port, just as an empty one does.
    if (portName.isEmpty() || portName == flashjob::portPrompt()) {
        diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                     "No serial port was chosen. Click into the port box in the main "
                                                     "window and pick the adapter's port from the list, then press "
                                                     "%1 there.")
                             .arg(flashjob::writeCaption());
        return;
    }
    using relay::protocol::Cause;
    // A case that returns has said all there is to say; one that breaks goes on to the crash check
    // below the switch.
    switch (end.judgement.cause) {
    case Cause::FirmwareUnreadable:
        diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                     "This user may not read the firmware file %1. Make it readable, "
                                                     "or choose a copy with %2 in the main window, then press %3 "
                                                     "there.")
                             .arg(firmware, flashjob::selectFileCaption(), flashjob::writeCaption());
        return;
    case Cause::FirmwareMissing:
        diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                     "The firmware file %1 does not exist. Choose it again with %2 "
                                                     "in the main window, then press %3 there.")
                             .arg(firmware, flashjob::selectFileCaption(), flashjob::writeCaption());
        return;
    // The five causes that concern the port share one explanation. The facts are fetched here,
    // once, and passed on as a value, so every test in explainPort() looks at the same state of
    // the port.
    case Cause::PortMissing:
    case Cause::NotAPort:
    case Cause::Permission:
    case Cause::PortBusy:
    case Cause::PortSetup:
        explainPort(diagnosis, portName, end.judgement.cause, portFacts());
        return;
    case Cause::UnknownDevice: {
        // The ID the chip gave, as the tool printed it.
        const QRegularExpressionMatch unknownDevice =
            QRegularExpression(QStringLiteral("Unknown/unsupported device \\(Device ID: (0x[0-9a-fA-F]+)\\)")).match(output);
        // Both details come from the same output: the ID from the tool's complaint and the version
        // from its first lines. "Device ID: 0x123" puts 0x123 into the sentence.
        diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                     "The chip answers with the device ID %1, which stm32flash %2, "
                                                     "the version installed here, does not know: the chip is newer "
                                                     "than this stm32flash. Install a later stm32flash that lists "
                                                     "this ID, then press %3.")
                             .arg(unknownDevice.captured(1), toolVersion(output), again);
        return;
    }
    case Cause::NoAnswer:
        explainSilentChip(diagnosis, toolArguments, portName, portFacts);
        return;
    case Cause::ReadProtected:
        // Set in this case alone, so that the caller can tell a read-protected chip from other
        // failures without reading the hint's text.
        diagnosis.readProtected = true;
        // The caption's ellipsis is taken off for the sentence, as it would look like a break in
        // the middle: "Lift…" is quoted as "Lift".
        diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                     "The chip refused to erase its flash, as a read-protected chip "
                                                     "does. Press %1 to lift the protection with the command below; "
                                                     "this erases the whole chip. Then press %2.")
                             .arg(QString(removeProtectionCaption()).remove(QChar(u'…')), again);
        // The arguments are derived from the failed run's own, so the command goes to the same
        // port. It erases the chip, which is why the hint says so before the user runs it.
        diagnosis.command = QStringList{QStringLiteral("stm32flash")} + removeProtectionArguments(toolArguments);
        return;
    case Cause::WriteProtected:
        diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                     "The chip refused the first write, as a write-protected chip "
                                                     "does. Lift the write protection with the command below, then "
                                                     "press %1.")
                             .arg(again);
        // Only the port's words follow the options, not the whole argument list: this command
        // lifts the protection and writes no firmware, so the hint asks for another write
        // afterwards.
        diagnosis.command = QStringList{QStringLiteral("stm32flash"), QStringLiteral("-u"), QStringLiteral("-i"),
                                        QStringLiteral("rts,-rts")}
        + portWords;
        return;
    case Cause::Nack: {
        // Where the write was lost, as the tool printed it.
        const QRegularExpressionMatch lostWrite =
            QRegularExpression(QStringLiteral("Failed to write memory at address (0x[0-9a-fA-F]+)")).match(output);
        // A refusal without a lost address did not come from the middle of a write, so the hint
        // below would not fit. It breaks instead of returning, so that a crash is still explained.
        if (!lostWrite.hasMatch())
            break;
        // Fetched after the address is found, because only this hint needs it. Unlike a busy port,
        // a holder here is no more than a possible cause, so the sentence names it beside a loose
        // wire, and "another program" stands in when none is known.
        const QString holder = portFacts().heldBy;
        const QString other = holder.isEmpty() ? QCoreApplication::translate("Diagnosis", "another program") : holder;
        diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                     "The chip stopped answering as it should in the middle of the "
                                                     "write, at %1: a loose cable or wire, or %2 using the port at "
                                                     "the same time. Check the wires and close %2, then press %3. "
                                                     "The chip holds part of the firmware until then.")
                             .arg(lostWrite.captured(1), other, again);
        return;
    }
    // Causes without a case of their own get no hint from the switch.
    default:
        break;
    }
    // The last resort, reached only when no cause above gave a hint. A crash can come at any
    // moment of the write, hence "may hold only part".
    if (end.crashed)
        diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                     "stm32flash was stopped before it finished, so the chip may "
                                                     "hold only part of the firmware. Press %1 to write it again.")
                             .arg(again);
}

// The console stops the tool as soon as both sizes are out; the stop reaches it while it erases, or
// even after it has written its first blocks. One sentence says how far it came: whether the erase
// had begun, and how many bytes the chip holds.
QString oversizeStopVerdict(qint64 image, qint64 flash, qint64 bytesWritten, bool eraseBegun)
{
    // The sizes come first and are the same for each of the three endings below, so the sentence
    // is made once.
    const QString sizes = QCoreApplication::translate("Diagnosis",
                                                      "Stopped: the image is %1 bytes, but the chip's flash holds %2 "
                                                      "bytes.")
                              .arg(image)
                              .arg(flash);
    QString howFar;
    // The most telling sign is asked first: bytes written mean that the erase is over, whatever
    // eraseBegun says. With 512 bytes written the user reads that the chip holds the first 512;
    // with 0, eraseBegun decides between "may be erased" and "as it was".
    if (bytesWritten > 0)
        howFar = QCoreApplication::translate("Diagnosis",
                                             "stm32flash was stopped after the erase, while it wrote: the chip holds "
                                             "the image's first %n bytes.",
                                             nullptr, pluralCount(bytesWritten));
    else if (eraseBegun)
        howFar = QCoreApplication::translate("Diagnosis",
                                             "stm32flash was stopped once it had begun to erase the chip, before it "
                                             "wrote any byte: the chip may be erased.");
    else
        howFar = QCoreApplication::translate("Diagnosis",
                                             "stm32flash was stopped before it erased or wrote anything: the chip is "
                                             "as it was.");
    // Joined through sentencesInARow(), because whether a blank goes between the two depends on
    // the language.
    return sentencesInARow(sizes, howFar);
}

// A quoted line longer than this is cut: the verdict's label cannot wrap a line without spaces, and
// a tool's flood of one letter would stretch the window, and its backing store, far past any screen.
constexpr qsizetype mostQuotedCharacters = 200;

// The last lines of the output as a terminal shows them: of a line rewritten after carriage
// returns, the text written last.
QStringList lastShownLines(const QString &output, qsizetype count)
{
    // Works on views of the output and copies only the lines it keeps. From "10%\r20%\r\n\ndone"
    // it gets 20% and done: the last pass wins, and the blank line is dropped.
    QStringList shown;
    for (const QStringView line : QStringView(output).split(u'\n')) {
        // Skipping empty parts matters for lines that end in \r\n: the \r would otherwise leave an
        // empty last pass, and the line's text would be lost.
        const QList<QStringView> passes = line.split(u'\r', Qt::SkipEmptyParts);
        const QStringView text = passes.isEmpty() ? QStringView() : passes.constLast().trimmed();
        // A cut line keeps 199 characters and gets the ellipsis as its 200th, so the limit holds
        // with the mark included. A line of exactly 200 stays whole.
        if (text.size() > mostQuotedCharacters)
            shown << text.first(mostQuotedCharacters - 1).toString() + QChar(u'\u2026');
        else if (!text.isEmpty())
            shown << text.toString();
    }
    // Of five lines with a count of 3 the cut starts at 2 and leaves the last three. With fewer
    // lines than asked for, the difference is negative and qMax() holds the start at 0, so all are
    // returned.
    return shown.mid(qMax<qsizetype>(0, shown.size() - count));
}

} // namespace

// The order of the checks is part of the result: each special ending returns before
// explainFailure() can give it a general hint. A write that succeeded comes back as an untouched
// Diagnosis, with no verdict, hint or command set here.
Diagnosis diagnose(const QStringList &toolArguments, const QString &output, const relay::protocol::RunEnd &end,
                   const std::function<ports::PortFacts()> &portFacts)
{
    using relay::protocol::Cause;
    using relay::protocol::Result;
    const relay::protocol::ToolFacts &facts = end.facts;
    const relay::protocol::Judgement &judgement = end.judgement;
    Diagnosis diagnosis;
    // Comes before the rest because this run wrote no image, so words about sizes or an unfinished
    // write would mislead. It is also the one case where success gets a hint: the chip is empty
    // now and still needs its firmware.
    if (toolArguments.contains(QLatin1String("-k"))) {
        if (end.failed())
            explainFailure(diagnosis, toolArguments, output, end, portFacts);
        else
            diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                         "The read protection is lifted and the chip is erased. "
                                                         "Press %1 to write the firmware.")
                                 .arg(writeAgainCaption());
        return diagnosis;
    }
    // A size the tool did not report counts as 0. Both are used only in the two oversize cases
    // below.
    const qint64 image = facts.imageSize.value_or(0);
    const qint64 flash = facts.flashSize.value_or(0);
    // An oversized image can end in two ways. Here the run was stopped, so what matters is how far
    // it came; the case after this one is a run that was not stopped, and counts what is missing.
    if (judgement.cause == Cause::Oversize && judgement.result == Result::Stopped) {
        // No reported progress counts as 0 bytes written, and then the tool's own "Erasing memory"
        // line tells whether the erase had begun.
        diagnosis.verdict = oversizeStopVerdict(image, flash, facts.bytesReached.value_or(0),
                                                output.contains(QLatin1String("Erasing memory")));
        diagnosis.hint = QCoreApplication::translate("Diagnosis", "Check that the firmware was built for this chip.");
        return diagnosis;
    }
    if (judgement.cause == Cause::Oversize) {
        // The count %n is filled by translate(), the two sizes by arg() afterwards. An image of
        // 70000 bytes on a flash of 65536 gives 4464 bytes not written.
        diagnosis.verdict = QCoreApplication::translate("Diagnosis",
                                                        "Failed: the image is %1 bytes, but the chip's flash holds "
                                                        "%2 bytes. The last %n bytes were not written.",
                                                        nullptr, pluralCount(image - flash))
                                .arg(image)
                                .arg(flash);
        diagnosis.hint = QCoreApplication::translate("Diagnosis", "Check that the firmware was built for this chip.");
        return diagnosis;
    }
    // Exit status 0 is not enough to call the write done, so this gets a verdict of its own that
    // starts with "Failed" and quotes the tool's last words as evidence.
    if (judgement.cause == Cause::NotReportedDone) {
        const QStringList lastWords = lastShownLines(output, 3);
        // The template brings the outer quotes and the joining text the inner ones, so the lines a
        // and b read "a", "b". Without any visible line the sentence says that nothing was
        // printed, rather than quoting an empty text.
        diagnosis.verdict = lastWords.isEmpty()
                                ? QCoreApplication::translate("Diagnosis",
                                                              "Failed: stm32flash ended with exit status 0, but it "
                                                              "printed nothing.")
                                : QCoreApplication::translate("Diagnosis",
                                                              "Failed: stm32flash ended with exit status 0, but it "
                                                              "did not report a finished write. It last said: \"%1\"")
                                      .arg(lastWords.join(QStringLiteral("\", \"")));
        diagnosis.hint = QCoreApplication::translate("Diagnosis",
                                                     "The chip may be erased, or hold only part of the firmware. "
                                                     "Check the firmware file, then press %1 again.")
                             .arg(writeAgainCaption());
        return diagnosis;
    }
    // The remaining failures get a hint and perhaps a command, but no verdict from here: the field
    // stays empty for the caller to see.
    if (end.failed())
        explainFailure(diagnosis, toolArguments, output, end, portFacts);
    return diagnosis;
}

} // namespace console
