#include "runverdict.h"

#include "consolecaptions.h"
#include "consoletext.h"
#include "factsline.h"
#include "firmwarefingerprint.h"
#include "notices.h"
#include "toolparams.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace console {

RunVerdict runVerdict(const QString &program, const QStringList &writeArguments, const QStringList &runArguments,
                      const relay::protocol::RunEnd &end, const QString &output,
                      const std::function<ports::PortFacts()> &portFacts)
{
    // Worded in the console window's own words, where its translations are.
    const QString firmwarePath = flashjob::firmwareArgument(writeArguments);
    RunVerdict verdict;
    if (end.refusedTooLarge) {
        verdict.detail = flashjob::tooLargeFirmwareNotice(firmwarePath);
        return verdict;
    }
    // Only the station refuses a run the relay then ends unstarted: not its released firmware, or no
    // serial number to be had. The relay's reason says which.
    if (!end.started && end.judgement.cause == relay::protocol::Cause::NotStarted && !end.failure.empty()) {
        verdict.detail = QCoreApplication::translate("ConsoleWindow", "Not written: %1.")
                             .arg(QString::fromStdString(end.failure));
        return verdict;
    }
    // The relay judged the run for its record and the bench log: the window says the same. The
    // diagnosis explains it.
    const Diagnosis diagnosis = diagnose(runArguments, output, end, portFacts);
    QStringList detail{diagnosis.verdict.isEmpty() ? finishedVerdict(program, end.crashed, end.exitStatus())
                                                   : diagnosis.verdict};
    QString facts = factsLine(end.facts, end.failed(), end.ranMs);
    // Which bytes the run wrote, as the relay read them before the tool started; on the facts'
    // line, so that the verdict does not grow by a line.
    if (runArguments == writeArguments && !firmwarePath.isEmpty()) {
        const QString name = QFileInfo(firmwarePath).fileName();
        const QString firmware = end.firmwareSha256.empty()
            ? QCoreApplication::translate("ConsoleWindow", "Firmware %1.").arg(name)
            : QCoreApplication::translate("ConsoleWindow", "Firmware %1 (SHA-256 %2).")
                  .arg(name, shortFingerprint(QString::fromStdString(end.firmwareSha256)));
        facts = sentencesInARow(facts, firmware);
    }
    // A numbered board's own bytes: the template's with its number in.
    if (!end.serial.empty())
        facts = sentencesInARow(
            facts, QCoreApplication::translate("ConsoleWindow", "Serial number %1, written as SHA-256 %2.")
                       .arg(QString::fromStdString(end.serial),
                            shortFingerprint(QString::fromStdString(end.writtenSha256))));
    verdict.readProtected = diagnosis.readProtected;
    // The likely causes of a failure do not apply to a board taken away in the middle, or written
    // from a file that changed under the tool.
    if (end.unplugged || end.firmwareChanged) {
        const QString tool = QFileInfo(program).fileName();
        const QString why = end.unplugged
            ? QCoreApplication::translate("ConsoleWindow",
                                          "The board was unplugged while %1 ran: it holds part of the image at most.")
                  .arg(tool)
            : QCoreApplication::translate("ConsoleWindow",
                                          "Failed: %1 changed while %2 wrote it, so the board holds an unknown mix of "
                                          "the old and the new file. Press %3 to write it again.")
                  .arg(QFileInfo(firmwarePath).fileName(), tool, writeAgainCaption());
        detail = QStringList{why, facts};
        detail.removeAll(QString());
        verdict.detail = detail.join(u'\n');
        verdict.boardChanged = true;
        return verdict;
    }
    detail << facts << diagnosis.hint;
    detail.removeAll(QString());
    verdict.failed = end.failed();
    verdict.verified = end.verified();
    verdict.detail = detail.join(u'\n');
    if (!diagnosis.command.isEmpty())
        verdict.command = commandLineText(diagnosis.command.first(), diagnosis.command.mid(1));
    return verdict;
}

} // namespace console
