// What the console concludes from the tool's output, its end and the port: whatever the tool
// printed, a tool that exited non-zero or was killed never gets a success verdict.

#include "consoletext.h"
#include "diagnosis.h"
#include "fuzzcheck.h"
#include "toolparams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    console::ToolEnd end;
    end.crashed = input.ConsumeBool();
    end.exitStatus = input.ConsumeBool() ? input.ConsumeIntegralInRange(0, 255) : input.ConsumeIntegral<int>();
    ports::PortFacts port;
    port.exists = input.ConsumeBool();
    port.accessible = input.ConsumeBool();
    port.group = consumeText(input, 32);
    port.heldBy = consumeText(input, 64);
    const QString firmware = consumeText(input, 256);
    const QString portText = consumeText(input, 64);
    const std::string outputBytes = input.ConsumeRemainingBytesAsString();
    const QString output = QString::fromUtf8(outputBytes.data(), qsizetype(outputBytes.size()));

    const console::Diagnosis diagnosis =
        console::diagnose(flashjob::toolArguments(firmware, portText), output, end, [&port] { return port; });

    const QString verdict = diagnosis.verdict.isEmpty()
        ? console::finishedVerdict(QStringLiteral("stm32flash"), end.crashed, end.exitStatus)
        : diagnosis.verdict;
    if (end.crashed || end.exitStatus != 0) {
        FUZZ_CHECK(diagnosis.failed, "a failed or killed tool is not diagnosed as failed");
        FUZZ_CHECK(!verdict.contains(QLatin1String("success")), "a failed or killed tool gets a success verdict");
    }
    if (!diagnosis.failed)
        FUZZ_CHECK(diagnosis.verdict.isEmpty() && diagnosis.hint.isEmpty(), "a run that went well gets a verdict or hint");
    return 0;
}
