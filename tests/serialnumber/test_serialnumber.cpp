/*
 * Tests the steps that turn a serial number into bytes inside a firmware image. readFormat parses
 * a format name, encode writes a number in that format, readScanned reads one from scanned text,
 * and patchImage puts the encoded number and, where asked for, a CRC-32 into the image.
 * numberingProblem checks a whole Numbering without an image. The functions under test report
 * failure as a problem text, empty on success, so most data tables have a column with a fragment
 * of the expected message and leave it empty for rows that should succeed.
 */
#include "crc32.h"
#include "imagepatch.h"
#include "serialformat.h"

#include <QTest>

using serialnumber::Numbering;
using serialnumber::SerialFormat;

namespace {

// For format texts a test takes for granted. A wrong one ends the whole run through qFatal, which
// names the text, before the empty optional could be dereferenced.
SerialFormat format(const char *text)
{
    const serialnumber::FormatRead read = serialnumber::readFormat(text);
    if (!read.format)
        qFatal("not a format: %s", text);
    return *read.format;
}

// Passes the size along, so that zero bytes inside survive: 7 as le32 is 07 00 00 00, which would
// otherwise end after one byte.
QByteArray bytesOf(const std::string &bytes)
{
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

} // namespace

class TestSerialNumber : public QObject
{
    Q_OBJECT

private slots:
    void encodesEachFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<quint64>("number");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");

        // Lowest byte first, so 0x12345678 is stored as 78 56 34 12.
        QTest::newRow("le32") << "le32" << quint64(0x12345678) << QByteArray("\x78\x56\x34\x12") << "";
        QTest::newRow("le32 largest") << "le32" << quint64(0xffffffff) << QByteArray("\xff\xff\xff\xff") << "";
        // 0x100000000 is 2 to the power of 32 and needs a 33rd bit. It must be refused, not cut
        // down to 0.
        QTest::newRow("le32 one past") << "le32" << quint64(0x100000000) << QByteArray() << "does not fit le32";
        QTest::newRow("le64") << "le64" << quint64(0x0102030405060708)
                              << QByteArray("\x08\x07\x06\x05\x04\x03\x02\x01", 8) << "";
        QTest::newRow("le64 largest") << "le64" << ~quint64(0) << QByteArray(8, '\xff') << "";
        QTest::newRow("decimal, leading zeros") << "ascii-dec:8" << quint64(1234) << QByteArray("00001234") << "";
        QTest::newRow("decimal, full width") << "ascii-dec:4" << quint64(9999) << QByteArray("9999") << "";
        // 10000 needs five digits. Writing four of them would give the board a different number.
        QTest::newRow("decimal, one past") << "ascii-dec:4" << quint64(10000) << QByteArray() << "does not fit";
        // The largest 64-bit number has exactly 20 digits, so at this width no number can fail to
        // fit.
        QTest::newRow("decimal, 20 digits") << "ascii-dec:20" << ~quint64(0) << QByteArray("18446744073709551615")
                                            << "";
        QTest::newRow("hex, uppercase") << "ascii-hex:6" << quint64(0xabc) << QByteArray("000ABC") << "";
        // 0x100 needs three hex digits; two hold up to 0xFF.
        QTest::newRow("hex, one past") << "ascii-hex:2" << quint64(0x100) << QByteArray() << "does not fit";
        QTest::newRow("hex, 16 digits") << "ascii-hex:16" << ~quint64(0) << QByteArray("FFFFFFFFFFFFFFFF") << "";
        QTest::newRow("zero") << "ascii-dec:3" << quint64(0) << QByteArray("000") << "";
    }
    void encodesEachFormat()
    {
        QFETCH(QString, format);
        QFETCH(quint64, number);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        // The :: is needed because the fetched QString named format hides the helper function of
        // that name.
        const serialnumber::Encoded encoded = serialnumber::encode(::format(qPrintable(format)), number);
        if (problem.isEmpty()) {
            QCOMPARE(QString::fromStdString(encoded.problem), QString());
            QCOMPARE(bytesOf(encoded.bytes), bytes);
        } else {
            // Just a fragment is compared, which leaves the rest of the message free to change.
            QVERIFY2(QString::fromStdString(encoded.problem).contains(problem), encoded.problem.c_str());
            // A refusal brings no bytes with it, so a caller cannot write a partly encoded number.
            QVERIFY(encoded.bytes.empty());
        }
    }

    void refusesWhatIsNotAFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");

        QTest::newRow("unknown") << "be32" << "is not le32";
        // Format names are case-sensitive.
        QTest::newRow("case") << "LE32" << "is not le32";
        QTest::newRow("decimal without width") << "ascii-dec:" << "from 1 to 20";
        QTest::newRow("decimal width 0") << "ascii-dec:0" << "from 1 to 20";
        // 20 digits are enough for any 64-bit number, as are 16 in hex, so wider fields are
        // refused.
        QTest::newRow("decimal width 21") << "ascii-dec:21" << "from 1 to 20";
        QTest::newRow("hex width 17") << "ascii-hex:17" << "from 1 to 16";
        // Common number parsers accept a leading plus sign and would read this as 4. The width has
        // to consist of digits alone.
        QTest::newRow("a sign") << "ascii-hex:+4" << "from 1 to 16";
        // The value would be 8, which is in range, but the text is longer than two digits and is
        // refused for that.
        QTest::newRow("three digits") << "ascii-dec:008" << "from 1 to 20";
    }
    void refusesWhatIsNotAFormat()
    {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        const serialnumber::FormatRead read = serialnumber::readFormat(text.toStdString());
        QVERIFY(!read.format);
        QVERIFY2(QString::fromStdString(read.problem).contains(problem), read.problem.c_str());
    }

    void readsScannedValues_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint64>("number");
        QTest::addColumn<QString>("problem");

        QTest::newRow("decimal") << "ascii-dec:8" << "00001234" << quint64(1234) << "";
        // Fewer digits than the width are accepted: "1234" and "00001234" are the same number.
        QTest::newRow("decimal, short") << "ascii-dec:8" << "1234" << quint64(1234) << "";
        // The length is checked against the width, and the message gives both counts, 5 and 4.
        QTest::newRow("decimal, too long") << "ascii-dec:4" << "12345" << quint64(0) << "5 digits, more than the 4";
        QTest::newRow("decimal, a letter") << "ascii-dec:8" << "12A4" << quint64(0) << "\"A\" is not one of the decimal";
        QTest::newRow("decimal, a space") << "ascii-dec:8" << "12 4" << quint64(0) << "\" \" is not";
        QTest::newRow("decimal, a sign") << "ascii-dec:8" << "-12" << quint64(0) << "\"-\" is not";
        QTest::newRow("empty") << "le32" << "" << quint64(0) << "empty";
        QTest::newRow("hex, either case") << "ascii-hex:4" << "aB0f" << quint64(0xab0f) << "";
        // The leading 0 is a valid hex digit, so the x is the first character found wrong and the
        // one named in the message.
        QTest::newRow("hex, a prefix") << "ascii-hex:6" << "0x12" << quint64(0) << "\"x\" is not one of the hex";
        // The binary formats are scanned as decimal text. This is the largest value of 32 bits,
        // and the next row is one more.
        QTest::newRow("le32") << "le32" << "4294967295" << quint64(0xffffffff) << "";
        QTest::newRow("le32, too large") << "le32" << "4294967296" << quint64(0) << "larger than le32";
        QTest::newRow("le64 largest") << "le64" << "18446744073709551615" << ~quint64(0) << "";
        // One past the largest 64-bit value. Arithmetic that wrapped around would arrive at 0 and
        // accept it.
        QTest::newRow("le64, past 64 bits") << "le64" << "18446744073709551616" << quint64(0) << "larger than le64";
        // Twenty digits fit the width, but the value is above 18446744073709551615, so counting
        // digits is not enough and the overflow has to be caught as well.
        QTest::newRow("ascii-dec:20, past 64 bits") << "ascii-dec:20" << "99999999999999999999" << quint64(0)
                                                   << "larger than";
    }
    void readsScannedValues()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        const serialnumber::Scanned scanned =
            serialnumber::readScanned(::format(qPrintable(format)), text.toStdString());
        if (problem.isEmpty()) {
            QCOMPARE(QString::fromStdString(scanned.problem), QString());
            QVERIFY(scanned.number);
            // QTEST fetches the "number" column itself, so there is no QFETCH for it above. In
            // rows with a problem its 0 is not looked at.
            QTEST(quint64(*scanned.number), "number");
        } else {
            QVERIFY(!scanned.number);
            QVERIFY2(QString::fromStdString(scanned.problem).contains(problem), scanned.problem.c_str());
        }
    }

    // What is written is read back as the same number, in every format.
    void aNumberComesBackFromItsBytes_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<quint64>("number");
        QTest::newRow("ascii-dec:6") << "ascii-dec:6" << quint64(999999);
        QTest::newRow("ascii-hex:8") << "ascii-hex:8" << quint64(0xdeadbeef);
        // Above 2147483647, so passing through a signed 32-bit value anywhere would change it.
        QTest::newRow("le32") << "le32" << quint64(3000000000);
    }
    void aNumberComesBackFromItsBytes()
    {
        QFETCH(QString, format);
        QFETCH(quint64, number);
        const SerialFormat chosen = ::format(qPrintable(format));
        // The way out is numberText and the way back readScanned, both with the same format, so
        // the two have to agree on base and width.
        const std::string text = serialnumber::numberText(chosen, number);
        const serialnumber::Scanned back = serialnumber::readScanned(chosen, text);
        QVERIFY2(back.number, back.problem.c_str());
        QCOMPARE(quint64(*back.number), number);
    }

    void computesZlibsCrc32()
    {
        // The check value of CRC-32/ISO-HDLC, which zlib.crc32(b"123456789") gives.
        QCOMPARE(serialnumber::crc32("123456789", 9), 0xCBF43926u);
        // With no input the initial and the final inversion cancel out, which leaves 0.
        QCOMPARE(serialnumber::crc32("", 0), 0u);
    }

    void patchesACopyOfTheImage_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<quint64>("offset");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<qint64>("crcOffset"); // -1: none
        QTest::addColumn<quint64>("number");
        QTest::addColumn<QString>("problem");

        const QByteArray code("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
        // 24 bytes: code at 0 to 7 and erased bytes at 8 to 23. The offsets in most rows are
        // chosen against this layout.
        const QByteArray blank = code + QByteArray(16, '\xff');
        QTest::newRow("le32 into erased bytes") << blank << quint64(8) << "le32" << false << qint64(-1) << quint64(7) << "";
        // Bytes 20 to 23 are the last four, so the number ends exactly at the image's end. From 21
        // it would need byte 24, which does not exist.
        QTest::newRow("at the very end") << blank << quint64(20) << "le32" << false << qint64(-1) << quint64(7) << "";
        QTest::newRow("one byte past the end") << blank << quint64(21) << "le32" << false << qint64(-1) << quint64(7)
                                               << "lies outside the image of 24 bytes";
        // The offset is 3 short of 2 to the power of 64. Adding the four bytes wraps around to 1,
        // so a check that simply compares offset plus size with the image size would let it
        // through.
        QTest::newRow("far past the end") << blank << ~quint64(0) - 2 << "le32" << false << qint64(-1) << quint64(7)
                                          << "lies outside";
        // The number would cover bytes 6 to 9, and 6 and 7 are code. A field that is erased in
        // part is refused like one that is not erased at all.
        QTest::newRow("over code") << blank << quint64(6) << "le32" << false << qint64(-1) << quint64(7)
                                   << "are not erased";
        QTest::newRow("over code, allowed") << blank << quint64(0) << "ascii-dec:8" << true << qint64(-1)
                                            << quint64(42) << "";
        // The number takes bytes 8 to 15 and the CRC 20 to 23. The CRC covers bytes 0 to 19, the
        // four erased ones between them included.
        QTest::newRow("with a CRC") << blank << quint64(8) << "ascii-hex:8" << false << qint64(20) << quint64(0xbeef)
                                    << "";
        // 22 plus 4 is 26, past the 24 bytes, while the number itself would fit.
        QTest::newRow("a CRC place outside") << blank << quint64(8) << "le32" << false << qint64(22) << quint64(1)
                                             << "the CRC-32 at offset 22";
        // The layout is turned round: the number at 0 lands on erased bytes and the CRC at 16 on
        // code, so the refusal is due to the CRC's place alone.
        QTest::newRow("a CRC over code") << QByteArray(16, '\xff') + code << quint64(0) << "le32" << false
                                         << qint64(16) << quint64(1) << "for the CRC-32 are not erased";
        // The number ends at byte 11 and the CRC would begin at 10, which would overwrite half of
        // the number.
        QTest::newRow("a CRC over the number") << blank << quint64(8) << "le32" << false << qint64(10) << quint64(1)
                                               << "does not lie wholly before crc32-offset";
        QTest::newRow("a number too large") << blank << quint64(8) << "ascii-dec:2" << false << qint64(-1)
                                            << quint64(100) << "does not fit";
        // The text line is 16 characters long and offset 16 points at erased bytes behind it. The
        // place is fine, so the refusal comes from recognizing the content.
        QTest::newRow("Intel HEX") << QByteArray(":020000040800F2\n") + QByteArray(16, '\xff') << quint64(16)
                                   << "le32" << false << qint64(-1) << quint64(1) << "Intel HEX";
    }
    void patchesACopyOfTheImage()
    {
        QFETCH(QByteArray, image);
        QFETCH(quint64, offset);
        QFETCH(QString, format);
        QFETCH(bool, overwrite);
        QFETCH(qint64, crcOffset);
        QFETCH(quint64, number);
        QFETCH(QString, problem);
        Numbering numbering;
        numbering.offset = offset;
        numbering.format = ::format(qPrintable(format));
        numbering.overwrite = overwrite;
        // Left unset for -1, so that patchImage writes no CRC.
        if (crcOffset >= 0)
            numbering.crc32Offset = quint64(crcOffset);
        // patchImage changes the string it is given. This is a copy, so image stays available for
        // comparison.
        std::string patched = image.toStdString();
        const std::string why = serialnumber::patchImage(patched, numbering, number);
        if (!problem.isEmpty()) {
            QVERIFY2(QString::fromStdString(why).contains(problem), why.c_str());
            // The checks have to come before the first write: with a good place for the number and
            // a bad one for the CRC, the number must not be in the image either.
            QCOMPARE(bytesOf(patched), image); // left as it was
            return;
        }
        QCOMPARE(QString::fromStdString(why), QString());
        // Bytes are replaced and none inserted; a longer image would shift the code behind the
        // number.
        QCOMPARE(patched.size(), std::size_t(image.size()));
        const QByteArray number_ = bytesOf(serialnumber::encode(numbering.format, number).bytes);
        QCOMPARE(bytesOf(patched).mid(qsizetype(offset), number_.size()), number_);
        // Every other byte is the image's, but for the CRC's four.
        QByteArray expected = image;
        expected.replace(qsizetype(offset), number_.size(), number_);
        if (crcOffset >= 0) {
            // Computed over the patched bytes up to the CRC, so the number is part of it.
            // patchImage therefore has to write the number first; a CRC taken before that would
            // not match.
            const quint32 crc = serialnumber::crc32(patched.data(), std::size_t(crcOffset));
            const QByteArray stored = bytesOf(patched).mid(crcOffset, 4);
            // A reader of the image: little-endian, over every byte before it.
            QCOMPARE(quint32(quint8(stored[0])) | quint32(quint8(stored[1])) << 8 | quint32(quint8(stored[2])) << 16
                         | quint32(quint8(stored[3])) << 24,
                     crc);
            expected.replace(crcOffset, 4, stored);
        }
        // Compares the image as a whole, which also catches a stray write outside the number and
        // the CRC.
        QCOMPARE(bytesOf(patched), expected);
    }

    void refusesANumberingThatCannotBe_data()
    {
        QTest::addColumn<quint64>("first");
        QTest::addColumn<quint64>("last");
        QTest::addColumn<quint64>("step");
        QTest::addColumn<qint64>("crcOffset");
        QTest::addColumn<QString>("problem");

        QTest::newRow("a good one") << quint64(1) << quint64(9999) << quint64(1) << qint64(-1) << "";
        // With first equal to last there is one number to give. A step of 3 that leads past the
        // end is no fault.
        QTest::newRow("one number") << quint64(5) << quint64(5) << quint64(3) << qint64(-1) << "";
        QTest::newRow("first after last") << quint64(10) << quint64(9) << quint64(1) << qint64(-1) << "serial-first";
        // Four decimal digits hold up to 9999, so 10000 could be reached by the counter but not
        // written.
        QTest::newRow("last too large") << quint64(1) << quint64(10000) << quint64(1) << qint64(-1)
                                        << "larger than the format holds (9999)";
        // With a step of 0 the counter would stay on the same number for ever.
        QTest::newRow("step 0") << quint64(1) << quint64(9) << quint64(0) << qint64(-1) << "serial-step is 0";
        // The number takes bytes 100 to 103, so 104 is the first place a CRC can have. 103 would
        // hit the last digit, and a CRC at 0 would not cover the number.
        QTest::newRow("the CRC right after") << quint64(1) << quint64(9) << quint64(1) << qint64(104) << "";
        QTest::newRow("the CRC over the number") << quint64(1) << quint64(9) << quint64(1) << qint64(103)
                                                 << "before crc32-offset";
        QTest::newRow("the CRC before the number") << quint64(1) << quint64(9) << quint64(1) << qint64(0)
                                                   << "before crc32-offset";
    }
    void refusesANumberingThatCannotBe()
    {
        Numbering numbering;
        numbering.offset = 100;
        numbering.format = format("ascii-dec:4");
        QFETCH(quint64, first);
        QFETCH(quint64, last);
        QFETCH(quint64, step);
        QFETCH(qint64, crcOffset);
        QFETCH(QString, problem);
        numbering.first = first;
        numbering.last = last;
        numbering.step = step;
        if (crcOffset >= 0)
            numbering.crc32Offset = quint64(crcOffset);
        // No image is passed: these faults show in the numbering alone, so they can be reported
        // before a board or a file is touched.
        const std::string why = serialnumber::numberingProblem(numbering);
        if (problem.isEmpty())
            QCOMPARE(QString::fromStdString(why), QString());
        else
            QVERIFY2(QString::fromStdString(why).contains(problem), why.c_str());
    }
};

QTEST_GUILESS_MAIN(TestSerialNumber)
#include "test_serialnumber.moc"
