// The tool's output, read in pieces: whatever the bytes and wherever the reads split them, the
// console shows the same lines and progress as for one read, within its caps, as valid text.

#include "fuzzcheck.h"
#include "terminalbuffer.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArrayList>

using console::TerminalBuffer;

namespace {

TerminalBuffer::Update shown(const QByteArrayList &reads)
{
    TerminalBuffer buffer;
    for (const QByteArray &read : reads)
        buffer.feed(read);
    buffer.finish();
    return buffer.takeUpdate();
}

bool isText(const QString &line)
{
    return line.size() <= TerminalBuffer::maximumLineLength && QStringView(line).isValidUtf16()
        && !line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r'));
}

void checkCapsAndText(const TerminalBuffer::Update &update)
{
    FUZZ_CHECK(update.completedLines.size() <= TerminalBuffer::maximumLineCount, "more lines than the cap");
    for (const QString &line : update.completedLines)
        FUZZ_CHECK(isText(line), "a completed line is too long, holds a line end or is not valid UTF-16");
    FUZZ_CHECK(isText(update.currentLine), "the current line is too long, holds a line end or is not valid UTF-16");
}

bool same(const TerminalBuffer::Update &a, const TerminalBuffer::Update &b)
{
    return a.completedLines == b.completedLines && a.currentLine == b.currentLine && a.progress == b.progress;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // Now and then the output is repeated, so that short inputs reach the line-length cap.
    const int repeats = input.ConsumeIntegral<uint8_t>() >= 250 ? 80 : 1;
    QByteArrayList reads;
    while (input.remaining_bytes() > 0) {
        const size_t length = input.ConsumeIntegralInRange<size_t>(1, input.remaining_bytes());
        const std::string read = input.ConsumeBytesAsString(length);
        reads.append(QByteArray(read.data(), qsizetype(read.size())));
    }
    QByteArrayList repeated;
    for (int i = 0; i < repeats; ++i)
        repeated += reads;
    const QByteArray output = repeated.join();

    const TerminalBuffer::Update whole = shown({output});
    checkCapsAndText(whole);
    FUZZ_CHECK(same(shown(repeated), whole), "reads split differently show different lines");
    if (output.size() <= 256) {
        QByteArrayList bytes;
        for (char byte : output)
            bytes.append(QByteArray(1, byte));
        FUZZ_CHECK(same(shown(bytes), whole), "one byte per read shows different lines");
    }
    return 0;
}
