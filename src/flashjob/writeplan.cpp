#include "writeplan.h"

#include "notices.h"
#include "toollocator.h"
#include "toolparams.h"

namespace flashjob {

WritePlan planWrite(const WriteFacts &facts)
{
    WritePlan plan;
    const QString kindWords = irregularKindWords(facts.firmware);
    if (facts.firmware == FirmwareKind::Empty)
        plan.refusal = emptyFirmwareNotice(facts.firmwarePath);
    else if (!kindWords.isEmpty())
        plan.refusal = irregularFirmwareNotice(facts.firmwarePath, kindWords);
    else if (facts.toolPath.isEmpty())
        plan.refusal = toolNotFoundNotice(toolName(), facts.toolDirectories);
    if (!plan.refusal.isEmpty())
        return plan;
    plan.powerCycleNotice = powerCycleNotice(facts.showProgress);
    plan.launch = toolLaunch(facts.showProgress, facts.toolPath, toolArguments(facts.firmwarePath, facts.portText),
                             facts.consolePath, facts.mainWindowFrame);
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
