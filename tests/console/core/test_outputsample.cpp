/*
 * Feeds made-up tool output to an OutputSample in pieces and checks what its text keeps:
 * everything when the output is short, otherwise the beginning and the end within a size limit.
 * The rows vary the output's length and the piece size separately, since the result must not
 * depend on how the reads happened to cut the output.
 */
#include "outputsample.h"

#include <QTest>

using console::OutputSample;
using namespace Qt::StringLiterals;

class TestOutputSample : public QObject
{
    Q_OBJECT
private slots:
    void keepsHeadAndTail_data();
    void keepsHeadAndTail();
};

void TestOutputSample::keepsHeadAndTail_data()
{
    QTest::addColumn<qsizetype>("fillerLines");
    QTest::addColumn<qsizetype>("chunkSize");
    QTest::addColumn<bool>("whole");

    // Reads of 7 bytes cut through the middle of lines, and the pieces must still join up without
    // loss.
    QTest::newRow("short output, whole") << qsizetype(10) << qsizetype(7) << true;
    QTest::newRow("long output, small reads") << qsizetype(200000) << qsizetype(4096) << false;
    // The piece is larger than the whole output, under 8 MB, so a single feed has to fill the head
    // and the tail.
    QTest::newRow("long output, one read") << qsizetype(200000) << qsizetype(1 << 30) << false;
}

// What the tool says first and last survives any amount between, in a sample of bounded size.
void TestOutputSample::keepsHeadAndTail()
{
    QFETCH(qsizetype, fillerLines);
    QFETCH(qsizetype, chunkSize);
    QFETCH(bool, whole);

    QByteArray output = "Size         : 131073\n- Flash      : Up to 128KiB\n";
    for (qsizetype i = 0; i < fillerLines; ++i)
        output += "Wrote and verified address 0x" + QByteArray::number(i, 16) + '\n';
    output += "Failed to init device, timeout.\n";

    OutputSample sample;
    // The last piece is cut to what is left, as sliced() must not reach past the end.
    for (qsizetype at = 0; at < output.size(); at += chunkSize)
        sample.feed(QByteArrayView(output).sliced(at, qMin(chunkSize, output.size() - at)));
    const QString text = sample.text();

    QVERIFY(text.startsWith(u"Size         : 131073\n- Flash      : Up to 128KiB\n"_s));
    QVERIFY(text.endsWith(u"\nFailed to init device, timeout.\n"_s));
    // The output is ASCII, so characters count the same as bytes; the limit leaves one character
    // beyond head and tail.
    QVERIFY(text.size() <= OutputSample::headBytes + OutputSample::tailBytes + 1);
    if (whole) {
        QCOMPARE(text, QString::fromUtf8(output));
    } else {
        // The tail starts at a whole line.
        const QStringList lines = text.split(u'\n');
        // A tail starting mid-line would give a line such as "verified address 0x2f", which
        // matches none of the beginnings. Empty lines pass because the final newline leaves an
        // empty last element. Only beginnings are checked, so a line cut short at its end would
        // pass.
        for (const QString &line : lines)
            QVERIFY2(line.isEmpty() || line.startsWith(u"Size"_s) || line.startsWith(u"- Flash"_s)
                         || line.startsWith(u"Wrote and verified address 0x"_s) || line.startsWith(u"Failed"_s),
                     qPrintable(line));
    }
}

QTEST_APPLESS_MAIN(TestOutputSample)
#include "test_outputsample.moc"
