/*
 * Types numbers into a shown ScanField with synthetic key events and checks what comes out of it:
 * the burstScanned signal, the text of the note and the value that takeValue() hands over. The
 * pace of the keys is what tells a scanner from a hand, so each case sets the wait between its
 * keys. The field gets its format and range from numbering() and the numbers already used from a
 * ledger file, which init() writes afresh before every test and data row.
 */
#include "scanfield.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Where a board's number is scanned: a scanner's burst ending in Enter asks for the run at once; a
// hand's typing waits for Write again; a number the station has written, or one that is not of its
// format, is refused with why.
class TestScanField : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    std::string ledgerPath() const { return QFile::encodeName(m_folder.filePath(u"serials-b.ledger"_s)).toStdString(); }

    static serialnumber::Numbering numbering()
    {
        serialnumber::Numbering numbering;
        numbering.format = *serialnumber::readFormat("ascii-dec:6").format;
        // The range is narrower than the format: 2000 is refused for the range, 10A7 for its
        // letter.
        numbering.first = 1000;
        numbering.last = 1999;
        numbering.source = serialnumber::Numbering::Source::Barcode;
        return numbering;
    }

private slots:
    void init()
    {
        QFile ledger(QString::fromStdString(ledgerPath()));
        QVERIFY(ledger.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 1005 is spent, so it must be refused; 1006 was taken but returned, so it may be used
        // again.
        ledger.write("taken 1005 t p\nspent 1005\ntaken 1006 t p\nreturned 1006\n");
    }

    void takesABurstAtOnceAndTypingOnWriteAgain_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("keyDelayMs");
        // False does not mean refused: the number typed by hand sends no signal, yet takeValue()
        // still hands it over.
        QTest::addColumn<bool>("startsTheRun");
        QTest::addColumn<QString>("taken"); // empty: refused
        QTest::addColumn<QString>("note");

        QTest::newRow("a scanner's burst") << u"1007"_s << 2 << true << u"1007"_s << u"Scanned: 1007."_s;
        QTest::newRow("typed by hand") << u"1007"_s << 150 << false << u"1007"_s
                                       << u"Typed: 1007. Press Write again to write this board."_s;
        // The leading zeros stay in the note and in the value taken, while the ledger holds the
        // number as 1006.
        QTest::newRow("a returned number") << u"001006"_s << 2 << true << u"001006"_s << u"Scanned: 001006."_s;
        QTest::newRow("written before") << u"1005"_s << 2 << false << QString()
                                        << u"Refused: the number 1005 has already been written at this station."_s;
        QTest::newRow("outside the range") << u"2000"_s << 2 << false << QString()
                                           << u"Refused: the number 2000 is outside this station's range, 1000 to 1999."_s;
        QTest::newRow("not of the format")
            << u"10A7"_s << 2 << false << QString()
            << u"Refused: 10A7 is not a serial number of this station: \"A\" is not one of the decimal digits that "
               "ascii-dec:6 takes."_s;
    }
    void takesABurstAtOnceAndTypingOnWriteAgain()
    {
        QFETCH(QString, typed);
        QFETCH(int, keyDelayMs);
        QFETCH(bool, startsTheRun);
        QFETCH(QString, taken);
        QFETCH(QString, note);
        ScanField field(numbering(), ledgerPath(), QStringLiteral("Write again"));
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        QSignalSpy scanned(&field, &ScanField::burstScanned);
        auto *edit = field.findChild<QLineEdit *>(u"scanValue"_s);
        QVERIFY(edit);
        QTest::keyClicks(edit, typed, Qt::NoModifier, keyDelayMs);
        // Return comes at the pace of the digits, so that a burst is quick to its end.
        QTest::keyClick(edit, Qt::Key_Return, Qt::NoModifier, keyDelayMs);
        QCOMPARE(scanned.size(), startsTheRun ? 1 : 0);
        QCOMPARE(field.findChild<QLabel *>(u"scanNote"_s)->text(), note);
        QCOMPARE(field.takeValue(), taken);
        // Taken once: the next board needs a scan of its own.
        if (!taken.isEmpty()) {
            QCOMPARE(edit->text(), QString());
            QCOMPARE(field.takeValue(), QString());
        }
    }

    // A scanner's burst after a hand's slow keys in the same field is a burst of its own.
    void aBurstAfterARefusalReplacesIt()
    {
        ScanField field(numbering(), ledgerPath(), QStringLiteral("Write again"));
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        QSignalSpy scanned(&field, &ScanField::burstScanned);
        auto *edit = field.findChild<QLineEdit *>(u"scanValue"_s);
        // 1005 is refused as spent, and its digits come 120 ms apart. If they stayed in the field,
        // the scan that follows would read 10051008; if their pace still counted, it would pass
        // for typing.
        QTest::keyClicks(edit, u"1005"_s, Qt::NoModifier, 120);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(scanned.size(), 0);
        QTest::keyClicks(edit, u"1008"_s, Qt::NoModifier, 2);
        QTest::keyClick(edit, Qt::Key_Return, Qt::NoModifier, 2);
        QCOMPARE(scanned.size(), 1);
        QCOMPARE(field.takeValue(), u"1008"_s);
    }
};

QTEST_MAIN(TestScanField)
#include "test_scanfield.moc"
