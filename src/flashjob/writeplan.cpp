#include "writeplan.h"

#include "notices.h"
#include "toollocator.h"
#include "toolparams.h"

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

WritePlan planWrite(const WriteFacts &facts)
{
    WritePlan plan;
    plan.refusal = firmwareRefusal(facts.firmwarePath, facts.firmware);
    if (plan.refusal.isEmpty() && facts.toolPath.isEmpty())
        plan.refusal = toolNotFoundNotice(toolName(), facts.toolDirectories);
    if (!plan.refusal.isEmpty())
        return plan;
    plan.powerCycleNotice = powerCycleNotice(facts.showProgress);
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
    actions.notify(plan.powerCycleNotice);
    QString reason;
    if (!actions.start(plan.launch, &reason))
        actions.notify(processNotStartedNotice(plan.launch.program, reason));
}

} // namespace flashjob
