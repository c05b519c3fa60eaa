/*
 * Feeds a TerminalBuffer raw tool output in pieces and checks the text a terminal would show for
 * it. The buffer decodes UTF-8, applies carriage returns and line ends, and follows the percentage
 * in the text; takeUpdate() then hands over the lines completed since the last call, the current
 * line and the progress. Most tables go through fed(), which feeds all chunks, calls finish() and
 * takes one update. Tests of what happens between updates, or of the limits on lines and text,
 * mostly drive a buffer themselves.
 */
#include "terminalbuffer.h"

#include <QTest>

using console::TerminalBuffer;
using namespace Qt::StringLiterals;

namespace {

// The buffer's one update after the whole output, read in these pieces.
TerminalBuffer::Update fed(const QByteArrayList &chunks)
{
    TerminalBuffer buffer;
    for (const QByteArray &chunk : chunks)
        buffer.feed(chunk);
    // Has to come before the update is taken: it turns a character still waiting for its last
    // bytes into a replacement character, which would otherwise be missing from the text.
    buffer.finish();
    return buffer.takeUpdate();
}

} // namespace

class TestTerminalBuffer : public QObject
{
    Q_OBJECT
private slots:
    void showsWhatATerminalShows_data();
    void showsWhatATerminalShows();
    void readsMaySplitAnywhere_data();
    void readsMaySplitAnywhere();
    void finishGivesUpAnUnfinishedCharacter_data();
    void finishGivesUpAnUnfinishedCharacter();
    void updateCarriesOnFromTheLastOne();
    void updateOnlyWhenSomethingWasWritten();
    void keepsOnlyTheLatestLines();
    void wrapsEndlessLine();
    void wrapKeepsCharactersWhole();
    void keepsBoundedTextBetweenLooks_data();
    void keepsBoundedTextBetweenLooks();
    void followsProgress_data();
    void followsProgress();
};

void TestTerminalBuffer::showsWhatATerminalShows_data()
{
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QStringList>("completedLines");
    QTest::addColumn<QString>("currentLine");

    QTest::newRow("nothing") << QByteArrayList{} << QStringList{} << "";
    QTest::newRow("plain lines") << QByteArrayList{"one\ntwo\n\nfour"} << QStringList{"one", "two", ""} << "four";
    QTest::newRow("line end last") << QByteArrayList{"one\n"} << QStringList{"one"} << "";
    QTest::newRow("carriage return rewrites")
        << QByteArrayList{"\rWrote address 0x08000000 (0.00%) \rWrote address 0x08000100 (50.00%) "} << QStringList{}
        << "Wrote address 0x08000100 (50.00%) ";
    // A carriage return only moves back to the start of the line and erases nothing: XY covers ab,
    // and cdef stays.
    QTest::newRow("shorter rewrite leaves the rest") << QByteArrayList{"abcdef\rXY"} << QStringList{} << "XYcdef";
    QTest::newRow("rewritten line ends") << QByteArrayList{"(9.38%) \r(100.00%) Done.\nnext"}
                                         << QStringList{"(100.00%) Done."} << "next";
    // The carriage return goes back to the start, but nothing overwrites the text before the line
    // feed ends the line, so the line is kept whole.
    QTest::newRow("CR LF is a line end") << QByteArrayList{"one\r\ntwo\r\n"} << QStringList{"one", "two"} << "";
    QTest::newRow("CR LF split between reads") << QByteArrayList{"one\r", "\ntwo"} << QStringList{"one"} << "two";
    QTest::newRow("rewrite split between reads")
        << QByteArrayList{"\rWrote (10.0", "0%) \rWro", "te (20.00%) "} << QStringList{} << "Wrote (20.00%) ";
    // Each character is cut between its bytes, so the buffer has to keep the first bytes until the
    // next read brings the rest.
    QTest::newRow("character split between reads") << QByteArrayList{"Gr\xc3", "\xbc\xc3\x9f", "e \xe2\x82", "\xac\n"}
                                                   << QStringList{u"Grüße €"_s} << "";
    QTest::newRow("four-byte character split three ways")
        << QByteArrayList{"\xf0\x9f", "\x94", "\xa5"} << QStringList{} << u"\U0001F525"_s;
    // The byte 0xff occurs nowhere in valid UTF-8. It becomes one replacement character, and the
    // text after it goes on as usual.
    QTest::newRow("invalid byte") << QByteArrayList{"bad \xff byte\n"} << QStringList{u"bad \uFFFD byte"_s} << "";
    QTest::newRow("lone continuation byte") << QByteArrayList{"a\x80z"} << QStringList{} << u"a\uFFFDz"_s;
    // The four-byte character takes two UTF-16 units in a QString. Writing b over a and c over the
    // first unit would leave half a character behind, so the second unit becomes a blank.
    QTest::newRow("rewrite blanks the rest of a four-byte character")
        << QByteArrayList{"a\xf0\x9f\x94\xa5\rbc"} << QStringList{} << "bc ";
}

void TestTerminalBuffer::showsWhatATerminalShows()
{
    QFETCH(QByteArrayList, chunks);
    QFETCH(QStringList, completedLines);
    QFETCH(QString, currentLine);

    const TerminalBuffer::Update update = fed(chunks);
    QCOMPARE(update.completedLines, completedLines);
    QCOMPARE(update.currentLine, currentLine);
}

void TestTerminalBuffer::readsMaySplitAnywhere_data()
{
    QTest::addColumn<QByteArray>("output");

    // The literal is broken before the e because e is a hexadecimal digit: written together, the
    // escape \x9f would read on into it.
    QTest::newRow("characters of two, three and four bytes") << QByteArray("Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac \xf0\x9f\x94\xa5\n");
    // The line end arrives where a third byte was due. It must still end the line, and not be
    // swallowed as part of the character.
    QTest::newRow("sequence broken off by a line end") << QByteArray("a\xe2\x82\nb\n");
    QTest::newRow("sequence broken off by a carriage return") << QByteArray("(50.00%) \xf0\x9f\r(100.00%) \n");
    QTest::newRow("sequence broken off by a letter") << QByteArray("\xc3(x\xe2\x82z");
    QTest::newRow("invalid bytes") << QByteArray("bad \xff\xfe\xc0\xaf bytes\r\n");
    // 0xc2 starts a two-byte character, and the second 0xc2 cannot continue the first. It has to
    // be taken as a new start, which the x then breaks off.
    QTest::newRow("start of a sequence after the start of another") << QByteArray("\xc2\xc2x\n");
}

// However the tool's output is cut into reads, the result is that of reading it in one go.
void TestTerminalBuffer::readsMaySplitAnywhere()
{
    QFETCH(QByteArray, output);

    QList<QByteArrayList> readings;
    // Cuts at every place inside the output, from after the first byte to before the last. For the
    // four bytes of the last row that makes 3 readings, and the bytewise one below is the fourth.
    for (qsizetype split = 1; split < output.size(); ++split)
        readings.append({output.first(split), output.sliced(split)});
    QByteArrayList bytewise;
    for (const char byte : output)
        bytewise.append(QByteArray(1, byte));
    readings.append(bytewise);

    // The uncut reading is the measure, so this test shows only that all readings agree. What the
    // text should look like is for showsWhatATerminalShows() to check.
    const TerminalBuffer::Update expected = fed({output});
    for (const QByteArrayList &reads : readings) {
        const TerminalBuffer::Update update = fed(reads);
        QCOMPARE(update.completedLines, expected.completedLines);
        QCOMPARE(update.currentLine, expected.currentLine);
    }
}

void TestTerminalBuffer::finishGivesUpAnUnfinishedCharacter_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("currentLine");

    QTest::newRow("complete") << QByteArray("Done.") << "Done.";
    QTest::newRow("cut off after one of three bytes") << QByteArray("Done\xe2") << u"Done\uFFFD"_s;
    // However many bytes of the character had come, it leaves a single replacement character.
    QTest::newRow("cut off after two of three bytes") << QByteArray("Done\xe2\x82") << u"Done\uFFFD"_s;
}

void TestTerminalBuffer::finishGivesUpAnUnfinishedCharacter()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, currentLine);

    const TerminalBuffer::Update update = fed({output});
    QCOMPARE(update.completedLines, QStringList());
    QCOMPARE(update.currentLine, currentLine);
}

void TestTerminalBuffer::updateCarriesOnFromTheLastOne()
{
    TerminalBuffer buffer;
    buffer.feed("first\nWrote (10.00%) ");
    QCOMPARE(buffer.takeUpdate().completedLines, QStringList{"first"});

    // The line taken as current a moment ago is rewritten twice and then ended. Only its final
    // text may come as a completed line, and "first", already handed over, does not come again.
    buffer.feed("\rWrote (20.00%) \rWrote (100.00%) Done.\nlast");
    const TerminalBuffer::Update update = buffer.takeUpdate();
    QCOMPARE(update.completedLines, QStringList{"Wrote (100.00%) Done."});
    QCOMPARE(update.currentLine, QStringLiteral("last"));
}

void TestTerminalBuffer::updateOnlyWhenSomethingWasWritten()
{
    TerminalBuffer buffer;
    QVERIFY(!buffer.hasUpdate());
    // Two of the three bytes of a euro sign: nothing can be shown yet, so there is nothing to
    // update. The third byte below completes it.
    buffer.feed("\xe2\x82");
    QVERIFY(!buffer.hasUpdate());
    buffer.feed("\xac");
    QVERIFY(buffer.hasUpdate());
    buffer.takeUpdate();
    QVERIFY(!buffer.hasUpdate());
    // A line end adds no character but completes a line, and that counts as an update.
    buffer.feed("\n");
    QVERIFY(buffer.hasUpdate());
}

void TestTerminalBuffer::keepsOnlyTheLatestLines()
{
    const int extra = 50;
    QByteArray output;
    for (int i = 0; i < TerminalBuffer::maximumLineCount + extra; ++i)
        output += "line " + QByteArray::number(i) + '\n';

    TerminalBuffer buffer;
    buffer.feed(output);
    // The unfinished line comes on top of the completed ones: it does not push out one of them.
    buffer.feed("current");
    const TerminalBuffer::Update update = buffer.takeUpdate();
    QCOMPARE(update.completedLines.size(), TerminalBuffer::maximumLineCount);
    QCOMPARE(update.completedLines.first(), QStringLiteral("line %1").arg(extra));
    QCOMPARE(update.completedLines.last(), QStringLiteral("line %1").arg(TerminalBuffer::maximumLineCount + extra - 1));
    QCOMPARE(update.currentLine, QStringLiteral("current"));
}

void TestTerminalBuffer::wrapsEndlessLine()
{
    TerminalBuffer buffer;
    const QByteArray chunk(1000, 'x');
    const qsizetype total = 3 * TerminalBuffer::maximumLineLength + 500;
    // The last chunk is cut to what is left of the total, so exactly 500 characters remain after
    // three full lines. No line end is fed, so the breaks come from the length alone.
    for (qsizetype written = 0; written < total; written += chunk.size())
        buffer.feed(QByteArrayView(chunk).first(qMin<qsizetype>(chunk.size(), total - written)));
    const TerminalBuffer::Update update = buffer.takeUpdate();
    QCOMPARE(update.completedLines, QStringList(3, QString(TerminalBuffer::maximumLineLength, u'x')));
    QCOMPARE(update.currentLine, QString(500, u'x'));
}

void TestTerminalBuffer::wrapKeepsCharactersWhole()
{
    const QByteArray fire("\xf0\x9f\x94\xa5");
    const TerminalBuffer::Update update =
        fed({QByteArray(TerminalBuffer::maximumLineLength - 1, 'x') + fire + "\n"});
    QCOMPARE(update.completedLines.size(), 2);
    QCOMPARE(update.completedLines.at(0), QString(TerminalBuffer::maximumLineLength - 1, u'x'));
    QCOMPARE(update.completedLines.at(1), QString::fromUtf8(fire));
}

void TestTerminalBuffer::keepsBoundedTextBetweenLooks_data()
{
    QTest::addColumn<QByteArray>("chunk");
    QTest::newRow("no line end at all") << QByteArray(1024 * 1024, 'x');
    QTest::newRow("long lines") << (QByteArray(60 * 1024, 'x') + '\n');
}

// However much the tool prints before the next look, and in whatever shape, the text held for that
// look stays within a few megabytes and ends with the latest output.
void TestTerminalBuffer::keepsBoundedTextBetweenLooks()
{
    QFETCH(QByteArray, chunk);
    // The limit is in bytes of held text, 16 MiB. A QChar takes two bytes, so it allows 8 Mi
    // characters.
    constexpr qsizetype heldBytesAtMost = 16 * 1024 * 1024;
    TerminalBuffer buffer;
    // Feeds at least 64 MiB without a look in between; as QChars that would be 128 MiB if nothing
    // were dropped. Inside the loop the name fed is the byte count and hides the helper function.
    for (qsizetype fed = 0; fed < 4 * heldBytesAtMost; fed += chunk.size())
        buffer.feed(chunk);
    // The line end closes whatever line the chunks left open, so the current line holds this text
    // and nothing before it.
    buffer.feed("\nlast line");
    const TerminalBuffer::Update update = buffer.takeUpdate();
    qsizetype heldCharacters = update.currentLine.size();
    for (const QString &line : update.completedLines)
        heldCharacters += line.size();
    QVERIFY2(heldCharacters * qsizetype(sizeof(QChar)) <= heldBytesAtMost, qPrintable(QString::number(heldCharacters)));
    QCOMPARE(update.currentLine, u"last line"_s);
}

void TestTerminalBuffer::followsProgress_data()
{
    QTest::addColumn<QByteArrayList>("chunks");
    // A QVariant and not a double, so that a row can expect no progress at all, which differs from
    // 0 %.
    QTest::addColumn<QVariant>("progress");

    const QVariant none;
    QTest::newRow("no progress") << QByteArrayList{"stm32flash 0.7\nWrite to memory\n"} << none;
    QTest::newRow("start") << QByteArrayList{"\rWrote and verified address 0x08000000 (0.00%) "} << QVariant(0.0);
    QTest::newRow("midway") << QByteArrayList{"\rWrote and verified address 0x08007400 (45.67%) "} << QVariant(45.67);
    QTest::newRow("done") << QByteArrayList{"\rWrote and verified address 0x08010000 (100.00%) Done.\n\n"}
                          << QVariant(100.0);
    QTest::newRow("last of several in one read")
        << QByteArrayList{"\rWrote (12.50%) \rWrote (25.00%) \rWrote (37.50%) "} << QVariant(37.5);
    // Neither read holds the whole number: the percentage has to be found in the text put
    // together, not in the single chunk.
    QTest::newRow("split between reads") << QByteArrayList{"\rWrote (45.", "67%) "} << QVariant(45.67);
    // The second chunk has numbers but no percentage. The progress stays at the last one seen and
    // does not fall back to none.
    QTest::newRow("kept while later lines hold none")
        << QByteArrayList{"\rWrote (100.00%) Done.\n", "Starting execution at address 0x08000000... done.\n"}
        << QVariant(100.0);
}

void TestTerminalBuffer::followsProgress()
{
    QFETCH(QByteArrayList, chunks);
    QFETCH(QVariant, progress);

    const std::optional<double> seen = fed(chunks).progress;
    // An empty optional becomes an invalid QVariant, the same as the none of the table.
    QCOMPARE(seen ? QVariant(*seen) : QVariant(), progress);
}

QTEST_GUILESS_MAIN(TestTerminalBuffer)
#include "test_terminalbuffer.moc"
