// The open consoles' entries, as read from their folder: only the exact text a console writes is
// taken as a frame, every frame's text reads back as that frame, and whatever frames are taken, the
// new console's place lies on the screen.

#include "consoleplacement.h"
#include "fuzzcheck.h"
#include "openconsoles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QRect written(input.ConsumeIntegralInRange(-999999, 999999), input.ConsumeIntegralInRange(-999999, 999999),
                        input.ConsumeIntegralInRange(1, 999999), input.ConsumeIntegralInRange(1, 999999));
    FUZZ_CHECK(console::parseEntry(console::entryText(written)) == written, "a written frame does not read back");
    const QSize consoleSize(input.ConsumeIntegralInRange(1, 4000), input.ConsumeIntegralInRange(1, 4000));

    QList<QRect> frames;
    while (input.remaining_bytes() > 0) {
        const std::string content = input.ConsumeRandomLengthString(64);
        const QByteArrayView bytes(content.data(), qsizetype(content.size()));
        const std::optional<QRect> frame = console::parseEntry(bytes);
        if (!frame)
            continue;
        FUZZ_CHECK(frame->width() > 0 && frame->height() > 0, "a frame without area");
        FUZZ_CHECK(console::entryText(*frame) == bytes, "a text other than a console's own taken as a frame");
        frames << *frame;
    }

    const QRect screen(0, 0, 1920, 1040);
    const QRect mainWindow = frames.value(0);
    const QRect placed = console::placeConsole(screen, mainWindow, frames.mid(1), consoleSize);
    FUZZ_CHECK(screen.contains(placed), "a console placed off the screen");
    FUZZ_CHECK(placed.size() == consoleSize.boundedTo(screen.size()), "a console placed at another size");
    return 0;
}
