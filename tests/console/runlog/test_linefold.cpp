#include "linefold.h"

#include <QByteArray>
#include <QList>
#include <QTest>

class TestLineFold : public QObject
{
    Q_OBJECT
private slots:
    void foldsAsATerminalShows_data();
    void foldsAsATerminalShows();
    void wrapsALineTooLongToHold();
    void rewritesAFullLineThenWraps_data();
    void rewritesAFullLineThenWraps();
};

void TestLineFold::foldsAsATerminalShows_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks"); // as the tool's output came
    QTest::addColumn<QByteArray>("folded");

    QTest::newRow("plain lines") << QList<QByteArray>{"Size : 20000\nWrite to memory\n"}
                                 << QByteArray("Size : 20000\nWrite to memory\n");
    QTest::newRow("terminal line ends") << QList<QByteArray>{"Size : 20000\r\nErasing memory\r\n"}
                                        << QByteArray("Size : 20000\nErasing memory\n");
    QTest::newRow("progress rewritten in place")
        << QList<QByteArray>{"\rWrote address 0x08000100 (1.28%) \rWrote address 0x08000200 (2.56%) "
                             "\rWrote address 0x08004e20 (100.00%) Done.\r\n"}
        << QByteArray("Wrote address 0x08004e20 (100.00%) Done.\n");
    QTest::newRow("carriage returns across chunks")
        << QList<QByteArray>{"\rWrote address 0x08000100 (1.28%) \r", "Wrote address 0x08000200 (2.56%) ", "\r",
                             "\n"}
        << QByteArray("Wrote address 0x08000200 (2.56%) \n");
    QTest::newRow("a shorter state leaves the end of the longer")
        << QList<QByteArray>{"abcdef\rxy\n"} << QByteArray("xycdef\n");
    QTest::newRow("lone carriage returns") << QList<QByteArray>{"\r\r\rok\r\n\r\n"} << QByteArray("ok\n\n");
    QTest::newRow("line not ended at the end") << QList<QByteArray>{"Done.\n\rWrote (50%)", "\rWrote (60%)"}
                                               << QByteArray("Done.\nWrote (60%)");
    QTest::newRow("nothing") << QList<QByteArray>{} << QByteArray();
}

// Of a line rewritten after carriage returns, the last state is kept, whatever the chunks; a line
// not yet ended comes out as it stands at the end.
void TestLineFold::foldsAsATerminalShows()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QByteArray, folded);
    runlog::LineFold fold;
    std::string out;
    for (const QByteArray &chunk : std::as_const(chunks))
        out += fold.add(chunk.toStdString());
    out += fold.finish();
    QCOMPARE(QByteArray::fromStdString(out), folded);
}

// A line that grows past what the fold holds goes on as the next line, nothing lost, and the fold
// never holds more.
void TestLineFold::wrapsALineTooLongToHold()
{
    runlog::LineFold fold;
    const std::size_t most = runlog::LineFold::mostHeld;
    const std::string flood(3 * most + 10, 'x');
    std::string out;
    for (std::size_t at = 0; at < flood.size(); at += 1000)
        out += fold.add(std::string_view(flood).substr(at, 1000));
    QCOMPARE(out.size(), 3 * (most + 1));
    QCOMPARE(std::count(out.begin(), out.end(), '\n'), 3);
    QCOMPARE(out.substr(0, most + 1), std::string(most, 'x') + '\n');
    QCOMPARE(fold.finish(), std::string(10, 'x'));
}

void TestLineFold::rewritesAFullLineThenWraps_data()
{
    QTest::addColumn<int>("pieceSize");
    QTest::newRow("a byte at a time") << 1;
    QTest::newRow("pieces across the breaks") << 4093;
    QTest::newRow("one piece") << 0;
}

// A full line written over after a carriage return keeps its length while the new pass covers it,
// and wraps only when the pass runs past it, however the output is cut into pieces.
void TestLineFold::rewritesAFullLineThenWraps()
{
    QFETCH(int, pieceSize);
    const std::size_t most = runlog::LineFold::mostHeld;
    const std::string output = std::string(most, 'a') + '\r' + std::string(most + 5, 'b') + "\ntail\rT";
    const std::size_t piece = pieceSize > 0 ? std::size_t(pieceSize) : output.size();
    runlog::LineFold fold;
    std::string out;
    for (std::size_t at = 0; at < output.size(); at += piece)
        out += fold.add(std::string_view(output).substr(at, piece));
    QCOMPARE(out, std::string(most, 'b') + '\n' + std::string(5, 'b') + '\n');
    QCOMPARE(fold.finish(), std::string("Tail"));
}

QTEST_APPLESS_MAIN(TestLineFold)
#include "test_linefold.moc"
