/*
 * Decides what pressing Write leads to, then does it. planWrite turns the gathered facts into
 * either a refusal or a launch with its notice, and carryOut acts on that through the callbacks it
 * is given. The refusal string is the switch between the two: while it is empty the write goes on,
 * so a refusal must never be worded as an empty text.
 */
#include "writeplan.h"

#include "notices.h"
#include "relayprotocol.h"
#include "toollocator.h"
#include "toolparams.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace flashjob {

QString firmwareRefusal(const QString &firmwarePath, FirmwareKind firmware)
{
    if (firmware == FirmwareKind::Empty)
        return emptyFirmwareNotice(firmwarePath);
    if (firmware == FirmwareKind::TooLarge)
        return tooLargeFirmwareNotice(firmwarePath);
    const QString kindWords = irregularKindWords(firmware);
    return kindWords.isEmpty() ? QString() : irregularFirmwareNotice(firmwarePath, kindWords);
}

QString releasedFirmwareRefusal(const QString &firmwarePath, const QString &releasedPath, const QString &releasedSha256)
{
    if (releasedPath.isEmpty())
        return {};
    const QString chosen = QFileInfo(firmwarePath).canonicalFilePath();
    QFile file(firmwarePath);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A missing file has an empty canonical path, and two missing files would compare equal
    // without the first test. The file is opened and hashed only once it is known to be the
    // released one.
    const bool read = !chosen.isEmpty() && chosen == QFileInfo(releasedPath).canonicalFilePath()
        && file.open(QIODevice::ReadOnly) && hash.addData(&file);
    // The comparison is exact and toHex() gives lowercase, so a released hash in capitals would
    // never match.
    if (read && QString::fromLatin1(hash.result().toHex()) == releasedSha256)
        return {};
    return releasedFirmwareNotice(firmwarePath, releasedPath);
}

WritePlan planWrite(const WriteFacts &facts)
{
    WritePlan plan;
    plan.refusal = firmwareRefusal(facts.firmwarePath, facts.firmware);
    // Runs only after the kind has passed, so a path already known as a FIFO or device is not
    // opened for hashing.
    if (plan.refusal.isEmpty())
        plan.refusal = releasedFirmwareRefusal(facts.firmwarePath, facts.releasedPath, facts.releasedSha256);
    if (plan.refusal.isEmpty() && facts.toolPath.isEmpty())
        plan.refusal = toolNotFoundNotice(toolName(), facts.toolDirectories);
    if (!plan.refusal.isEmpty())
        return plan;
    plan.powerCycleNotice = powerCycleNotice(facts.showProgress);
    plan.asksScan = facts.numbersFromBarcode;
    plan.launch = toolLaunch(facts.showProgress, facts.toolPath, toolArguments(facts.firmwarePath, facts.portText),
                             facts.consolePath, facts.mainWindowFrame, facts.runtimeFolder);
    return plan;
}

void carryOut(const WritePlan &plan, const WriteActions &actions)
{
    if (!plan.refusal.isEmpty()) {
        actions.notify(plan.refusal);
        return;
    }
    // The plan is const, so the scanned value is added to a copy of its launch.
    LaunchRequest launch = plan.launch;
    if (plan.asksScan) {
        const std::optional<QString> scanned = actions.scan();
        // Cancelling leaves before the power-cycle notice; an empty but accepted value still
        // counts as a scan.
        if (!scanned)
            return;
        launch.environment << QLatin1String(relay::protocol::scannedSerialVariable) + u'=' + *scanned;
    }
    // Returns once the user dismisses it, so the tool starts only after the reminder was seen.
    actions.notify(plan.powerCycleNotice);
    QString reason;
    if (!actions.start(launch, &reason))
        actions.notify(processNotStartedNotice(launch.program, reason));
}

} // namespace flashjob
