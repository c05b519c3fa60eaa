#include "fixedfont.h"
#include "outputpane.h"
#include "terminalbuffer.h"
#include "textfile.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <malloc.h>

using namespace Qt::StringLiterals;

namespace {

// How much of this process's heap is in memory, from its map.
qint64 residentHeapBytes()
{
    static const QRegularExpression mappingStart(u"^[0-9a-f]+-[0-9a-f]+ "_s);
    bool inHeap = false;
    for (const QString &line : readTextFile(u"/proc/self/smaps"_s).split(u'\n')) {
        if (mappingStart.match(line).hasMatch())
            inHeap = line.endsWith(u"[heap]"_s);
        else if (inHeap && line.startsWith(u"Rss:"_s))
            return line.mid(4).simplified().split(u' ').constFirst().toLongLong() * 1024;
    }
    return 0;
}

} // namespace

class TestOutputPane : public QObject
{
    Q_OBJECT
private slots:
    void holdsBoundedTextOfEndlessOutput();
    void givesFreedHeapBackWhenTheOutputIsWhole();
    void reportsTheToolsProgress();
    void lineAndParagraphSeparatorsStayInTheirLine_data();
    void lineAndParagraphSeparatorsStayInTheirLine();
};

// Output with no line end at all, far more than the view holds: the view keeps the latest part of
// it, within a few megabytes, and its unfinished end shows once the output is whole.
void TestOutputPane::holdsBoundedTextOfEndlessOutput()
{
    constexpr qsizetype heldBytesAtMost = 16 * 1024 * 1024;
    OutputPane pane(consoleFixedFont());
    pane.show();
    // Reads that do not line up with the longest line the view keeps, as a pipe's do not.
    const QByteArray piece(60 * 1000, 'x');
    // Three times what the view keeps, each read shown as it comes.
    for (int read = 1; read <= 3 * int(console::TerminalBuffer::maximumKeptCharacters / piece.size()); ++read) {
        pane.take(piece);
        pane.showNow();
    }
    pane.take("END");
    pane.finish();
    const QTextDocument *document = pane.document();
    QVERIFY2(document->characterCount() * qsizetype(sizeof(QChar)) <= heldBytesAtMost,
             qPrintable(QString::number(document->characterCount())));
    QVERIFY(pane.toPlainText().split(u'\n').constLast().endsWith(u"xxxEND"_s));
}

// A flood leaves much of the heap freed once its lines have scrolled out of the view. The window may
// wait long for the next board: once the run's output is whole, the freed pages go back to the system.
void TestOutputPane::givesFreedHeapBackWhenTheOutputIsWhole()
{
#ifdef __SANITIZE_ADDRESS__
    QSKIP("the address sanitizer keeps the heap in its own mappings");
#endif
    OutputPane pane(consoleFixedFont());
    pane.show();
    const QByteArray line = QByteArray(99, 'x') + '\n';
    for (int burst = 0; burst < 60; ++burst) {
        pane.take(line.repeated(1000) + "burst " + QByteArray::number(burst) + '\n');
        pane.showNow();
        // On screen, as the window shows each burst.
        QCoreApplication::processEvents();
    }
    QVERIFY(pane.toPlainText().endsWith(u"burst 59\n"_s));
    const qint64 residentAtEnd = residentHeapBytes();
    const qint64 freeAtEnd = qint64(mallinfo2().fordblks);
    QVERIFY2(freeAtEnd > 4 * 1024 * 1024, qPrintable(QString::number(freeAtEnd)));
    pane.finish();
    QTRY_VERIFY2(residentAtEnd - residentHeapBytes() > freeAtEnd / 4,
                 qPrintable(u"the heap's %1 bytes in memory, %2 of them free, came down to %3"_s.arg(residentAtEnd)
                                .arg(freeAtEnd)
                                .arg(residentHeapBytes())));
}

void TestOutputPane::reportsTheToolsProgress()
{
    OutputPane pane(consoleFixedFont());
    QSignalSpy progressed(&pane, &OutputPane::progressed);
    pane.take("Erasing memory\r\n\rWrote and verified address 0x08000100 (12.50%) ");
    pane.showNow();
    QCOMPARE(progressed.count(), 1);
    QCOMPARE(progressed.constLast().constFirst().toDouble(), 12.5);
    pane.restart();
    QCOMPARE(pane.toPlainText(), QString());
    QCOMPARE(pane.shownOutput(), QString());
}

void TestOutputPane::lineAndParagraphSeparatorsStayInTheirLine_data()
{
    QTest::addColumn<QByteArray>("character");
    QTest::newRow("line separator U+2028") << QByteArray("\xe2\x80\xa8");
    QTest::newRow("paragraph separator U+2029") << QByteArray("\xe2\x80\xa9");
    QTest::newRow("U+FDD0") << QByteArray("\xef\xb7\x90");
    QTest::newRow("U+FDD1") << QByteArray("\xef\xb7\x91");
}

// Characters that a text document takes for its own structure are shown within their line, and a
// rewritten line that holds them is still one line.
void TestOutputPane::lineAndParagraphSeparatorsStayInTheirLine()
{
    QFETCH(QByteArray, character);
    OutputPane pane(consoleFixedFont());
    QSignalSpy progressed(&pane, &OutputPane::progressed);
    pane.take("first\n");
    for (const QByteArray step : {"1 (10.00%) ", "2 (50.00%) "}) {
        pane.take("\rstep " + character + ' ' + step);
        pane.showNow();
    }
    pane.take("\rstep " + character + " 3 (100.00%) \nlast\n");
    pane.finish();
    const QStringList lines = pane.toPlainText().split(u'\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), u"first"_s);
    QVERIFY2(lines.at(1).startsWith(u"step "_s) && lines.at(1).endsWith(u" 3 (100.00%) "_s), qPrintable(lines.at(1)));
    QCOMPARE(lines.at(2), u"last"_s);
    QCOMPARE(progressed.constLast().constFirst().toDouble(), 100.0);
}

QTEST_MAIN(TestOutputPane)
#include "test_outputpane.moc"
