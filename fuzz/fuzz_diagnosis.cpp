// What the console concludes from the tool's output, its end and the port: whatever the tool
// printed, a tool that exited non-zero or was killed never gets a success verdict.

#include "consoletext.h"
#include "diagnosis.h"
#include "fuzzcheck.h"
#include "judgement.h"
#include "toolparams.h"

#include <csignal>
#include <sys/wait.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool crashed = input.ConsumeBool();
    const int status = input.ConsumeIntegralInRange(0, 255);
    ports::PortFacts port;
    port.exists = input.ConsumeBool();
    port.accessible = input.ConsumeBool();
    port.group = consumeText(input, 32);
    port.heldBy = consumeText(input, 64);
    const QString firmware = consumeText(input, 256);
    const QString portText = consumeText(input, 64);
    const std::string outputBytes = input.ConsumeRemainingBytesAsString();
    const QString output = QString::fromUtf8(outputBytes.data(), qsizetype(outputBytes.size()));

    // Judged as the relay judges it, from the same output.
    const QStringList arguments = flashjob::toolArguments(firmware, portText);
    const relay::protocol::RunEnd end = runlog::judgedEnd(runlog::readToolFacts(outputBytes), false,
                                                          {crashed ? SIGKILL : W_EXITCODE(status, 0), {}, {}, false, 0},
                                                          [] { return false; });
    const console::Diagnosis diagnosis = console::diagnose(arguments, output, end, [&port] { return port; });

    const QString verdict = diagnosis.verdict.isEmpty()
        ? console::finishedVerdict(QStringLiteral("stm32flash"), end.crashed, end.exitStatus())
        : diagnosis.verdict;
    if (end.crashed || end.exitStatus() != 0) {
        FUZZ_CHECK(end.failed(), "a failed or killed tool is not judged as failed");
        FUZZ_CHECK(!verdict.contains(QLatin1String("success")), "a failed or killed tool gets a success verdict");
    }
    if (!end.failed())
        FUZZ_CHECK(diagnosis.verdict.isEmpty() && diagnosis.hint.isEmpty(), "a run that went well gets a verdict or hint");
    return 0;
}
