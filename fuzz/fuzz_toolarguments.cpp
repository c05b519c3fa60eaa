// The firmware path and the port text on their way into the tool's argument list and the
// argument line: the path stays one argument, byte for byte; the port text becomes its words.

#include "fuzzcheck.h"
#include "toolparams.h"

#include <QFile>
#include <QProcess>

namespace {

// Any whitespace separates two words, as it does for QString::simplified().
QStringList words(const QString &text)
{
    QStringList result;
    QString word;
    for (const QChar c : text) {
        if (!c.isSpace()) {
            word += c;
        } else if (!word.isEmpty()) {
            result += word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        result += word;
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString firmware = consumeText(input, 512);
    const QString portText = consumeText(input, 256);

    const QStringList arguments = flashjob::toolArguments(firmware, portText);
    const QStringList portWords = words(portText);
    FUZZ_CHECK(arguments.size() == 5 + portWords.size(), "the path is not exactly one argument");
    FUZZ_CHECK(arguments.at(2) == firmware && QFile::encodeName(arguments.at(2)) == QFile::encodeName(firmware),
               "the path's argument differs from the path");
    FUZZ_CHECK(arguments.sliced(5) == portWords, "the port's arguments are not the port text's words");
    FUZZ_CHECK(flashjob::firmwareArgument(arguments) == firmware, "the path does not come back out of the list");
    FUZZ_CHECK(flashjob::portArguments(arguments) == portWords, "the port's words do not come back out of the list");

    // The line quotes the path without escaping, so a path with a double quote, or none at all,
    // cannot be told apart in it; any other path and port text split back into the same list.
    if (!firmware.isEmpty() && !firmware.contains(QLatin1Char('"')) && !portText.contains(QLatin1Char('"'))) {
        const QString line = flashjob::composeToolParams(firmware, portText);
        FUZZ_CHECK(QProcess::splitCommand(line) == arguments, "the argument line does not split back into the list");
    }
    return 0;
}
