/*
 * Checks the JSON message made from one line of the bench log, along with the string escaping and
 * the run ids that it uses. The message tests build a BenchLine, turn it into text, parse that
 * text with Qt's own JSON reader and compare each key with the field it came from. Escaping is
 * checked byte for byte, since the input may be any bytes and the output must still be valid JSON.
 * Run ids are checked both as they are generated and as they are recognised.
 */
#include "jsontext.h"
#include "resultmessage.h"
#include "runid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>

using runlog::BenchLine;

// Lets the data rows of the message test hold a whole BenchLine.
Q_DECLARE_METATYPE(BenchLine)

namespace {

// A line with a value for each fact that the message test compares. The firmware path holds quotes
// and a backslash, so it survives only if it is escaped. The bytes written and verified differ,
// 20000 against 19968, as do the two checksums, so that swapped keys would be noticed.
BenchLine fullLine()
{
    BenchLine line;
    line.started = "2026-12-16T18:20:05+01:00";
    line.centiseconds = 2641;
    line.result = "written";
    line.port = "/dev/ttyUSB0";
    line.adapterLocation = "1-1.2";
    line.adapterSerial = "A50285BI";
    line.deviceId = "0x0410";
    line.deviceName = "STM32F10xxx Medium-density";
    line.firmware = "/home/u/fw/\"new\"\\app.bin";
    line.firmwareBytes = 20000;
    line.firmwareSha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    line.bytesWritten = 20000;
    line.bytesVerified = 19968;
    line.failure = "Failed to read ACK byte";
    line.cause = "nack";
    line.record = "/home/u/.local/state/quellart/runs/run-000000001-20261216-182005.log";
    line.serial = "00A3F0";
    line.serialState = "spent";
    line.writtenSha256 = "4f8b42c22dd3729b519ba6f68d2da7cc5b2d606d05daed5ad5128cc03e6c6358";
    return line;
}

// Text that is not valid JSON gives an empty object, and so does a document that is not an object.
// The caller therefore needs a single isEmpty check.
QJsonObject parsed(const std::string &message)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(message), &error);
    return error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
}

// The value expected for a text fact: an empty string stands for an unknown fact, which the
// message gives as null and not as "".
QJsonValue text(const std::string &fact)
{
    return fact.empty() ? QJsonValue(QJsonValue::Null) : QJsonValue(QString::fromStdString(fact));
}

// The value expected for a count: no value becomes null, while a known 0 stays the number 0. JSON
// numbers are doubles to Qt, which hold whole numbers exactly up to 2^53.
QJsonValue number(const std::optional<long long> &fact)
{
    return fact ? QJsonValue(double(*fact)) : QJsonValue(QJsonValue::Null);
}

} // namespace

// A table of rows drives three of the four tests; the one for generated run ids loops over fresh
// ids instead.
class TestResultMessage : public QObject
{
    Q_OBJECT

private slots:
    void jsonStringEscapesAnyBytes_data()
    {
        // The columns are QByteArray and not QString, because a QString could not carry the
        // invalid sequences below unchanged.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("plain") << QByteArray("/dev/ttyUSB0") << QByteArray("\"/dev/ttyUSB0\"");
        QTest::newRow("empty") << QByteArray("") << QByteArray("\"\"");
        QTest::newRow("quote and backslash") << QByteArray("a\"b\\c") << QByteArray("\"a\\\"b\\\\c\"");
        QTest::newRow("line ends and tab") << QByteArray("a\nb\r\tc") << QByteArray("\"a\\u000ab\\u000d\\u0009c\"");
        // The length 4 is given because the NUL would otherwise end the array after its first
        // byte.
        QTest::newRow("NUL and escape") << QByteArray("a\0b\x1b", 4) << QByteArray("\"a\\u0000b\\u001b\"");
        QTest::newRow("DEL is no control of JSON's") << QByteArray("a\x7f") << QByteArray("\"a\x7f\"");
        QTest::newRow("two, three and four bytes kept") << QByteArray("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80")
                                                        << QByteArray("\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"");
        // 0xE9 opens a three-byte sequence, but the dot that follows cannot continue it. The one
        // byte becomes U+FFFD, written as ef bf bd, and the dot is kept.
        QTest::newRow("a Latin-1 name") << QByteArray("caf\xe9.bin") << QByteArray("\"caf\xef\xbf\xbd.bin\"");
        QTest::newRow("lone continuation") << QByteArray("a\x80z") << QByteArray("\"a\xef\xbf\xbdz\"");
        // Here e2 82 is a correct beginning that breaks off, so the two bytes together give one
        // replacement, and the z after them is kept.
        QTest::newRow("cut three-byte sequence: one replacement") << QByteArray("a\xe2\x82z")
                                                                  << QByteArray("\"a\xef\xbf\xbdz\"");
        QTest::newRow("cut at the end") << QByteArray("a\xf0\x9f\x98") << QByteArray("\"a\xef\xbf\xbd\"");
        // c0 can never begin a valid sequence, so it is replaced alone, and af is then a lone
        // continuation with a replacement of its own.
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QByteArray("\"\xef\xbf\xbd\xef\xbf\xbd\"");
        QTest::newRow("overlong three bytes") << QByteArray("\xe0\x80\xaf")
                                              << QByteArray("\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\"");
        // After ed the second byte may be at most 9f, so a0 already breaks the sequence and each
        // of the three bytes is replaced by itself.
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80")
                                   << QByteArray("\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\"");
        // After f4 the second byte may be at most 8f. 90 is beyond that, which gives four
        // replacements; the next row, with 8f, is the last code point that passes.
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80")
                                         << QByteArray("\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\"");
        QTest::newRow("highest code point kept") << QByteArray("\xf4\x8f\xbf\xbf") << QByteArray("\"\xf4\x8f\xbf\xbf\"");
    }
    void jsonStringEscapesAnyBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, json);
        // The view is made with an explicit size, so that bytes after a NUL reach the function
        // too.
        const std::string written = lineoutbox::jsonString(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        QCOMPARE(QByteArray::fromStdString(written), json);
        // A JSON reader takes it as one string, whatever the bytes were.
        const QJsonDocument array = QJsonDocument::fromJson('[' + json + ']');
        // The string is wrapped in an array because QJsonDocument takes only an array or an object
        // at the top level. The expected text is used here, which the comparison above has shown
        // to equal the written one.
        QVERIFY(array.isArray());
        QVERIFY(array.array().at(0).isString());
    }

    // Every fact of the bench log's line, under its key, as the line's consumers read them.
    void messageFieldsEqualTheBenchLine_data()
    {
        QTest::addColumn<BenchLine>("line");
        QTest::newRow("every fact") << fullLine();
        BenchLine whole = fullLine();
        // 2600 hundredths are 26 seconds exactly, the case where the zeros after the point could
        // get lost.
        whole.centiseconds = 2600;
        QTest::newRow("whole seconds") << whole;
        BenchLine noChip;
        noChip.started = "2026-12-16T18:20:05+01:00";
        noChip.centiseconds = 7;
        noChip.result = "no answer";
        // The line end in the port's name must come out escaped, and the parsed value must have it
        // back.
        noChip.port = "/dev/ttyUSB\n1";
        noChip.failure = "Failed to init device.";
        noChip.cause = "no-answer";
        QTest::newRow("facts unknown") << noChip;
        // With no fact set the message must still be complete: all the keys are there, with null
        // for each fact of the line.
        QTest::newRow("nothing known") << BenchLine();
    }
    void messageFieldsEqualTheBenchLine()
    {
        QFETCH(BenchLine, line);
        const std::string runId = lineoutbox::newRunId();
        const std::string message = lineoutbox::resultMessage(line, "bench-3", runId);
        const QJsonObject object = parsed(message);
        QVERIFY2(!object.isEmpty(), message.c_str());
        // Compared as a set with the keys found, so both a missing key and an additional one fail,
        // while their order is left open.
        const QSet<QString> keys{QStringLiteral("schema"), QStringLiteral("station"), QStringLiteral("run_id"),
                                 QStringLiteral("started"), QStringLiteral("seconds"), QStringLiteral("result"),
                                 QStringLiteral("port"), QStringLiteral("adapter_location"), QStringLiteral("adapter_serial"),
                                 QStringLiteral("device_id"), QStringLiteral("device_name"), QStringLiteral("firmware"),
                                 QStringLiteral("firmware_bytes"), QStringLiteral("firmware_sha256"),
                                 QStringLiteral("bytes_written"), QStringLiteral("bytes_verified"), QStringLiteral("failure"),
                                 QStringLiteral("cause"), QStringLiteral("record"), QStringLiteral("serial"),
                                 QStringLiteral("serial_state"), QStringLiteral("written_sha256")};
        const QStringList written = object.keys();
        QCOMPARE(QSet<QString>(written.begin(), written.end()), keys);
        // Schema, station and run id do not come from the line: the first is fixed at 1 and the
        // other two are the arguments passed above.
        QCOMPARE(object.value(QStringLiteral("schema")), QJsonValue(1));
        QCOMPARE(object.value(QStringLiteral("station")), QJsonValue(QStringLiteral("bench-3")));
        QCOMPARE(object.value(QStringLiteral("run_id")), QJsonValue(QString::fromStdString(runId)));
        QCOMPARE(object.value(QStringLiteral("started")), text(line.started));
        QCOMPARE(object.value(QStringLiteral("result")), text(line.result));
        QCOMPARE(object.value(QStringLiteral("port")), text(line.port));
        QCOMPARE(object.value(QStringLiteral("adapter_location")), text(line.adapterLocation));
        QCOMPARE(object.value(QStringLiteral("adapter_serial")), text(line.adapterSerial));
        QCOMPARE(object.value(QStringLiteral("device_id")), text(line.deviceId));
        QCOMPARE(object.value(QStringLiteral("device_name")), text(line.deviceName));
        QCOMPARE(object.value(QStringLiteral("firmware")), text(line.firmware));
        QCOMPARE(object.value(QStringLiteral("firmware_bytes")), number(line.firmwareBytes));
        QCOMPARE(object.value(QStringLiteral("firmware_sha256")), text(line.firmwareSha256));
        QCOMPARE(object.value(QStringLiteral("bytes_written")), number(line.bytesWritten));
        QCOMPARE(object.value(QStringLiteral("bytes_verified")), number(line.bytesVerified));
        QCOMPARE(object.value(QStringLiteral("failure")), text(line.failure));
        QCOMPARE(object.value(QStringLiteral("cause")), text(line.cause));
        QCOMPARE(object.value(QStringLiteral("record")), text(line.record));
        QCOMPARE(object.value(QStringLiteral("serial")), text(line.serial));
        QCOMPARE(object.value(QStringLiteral("serial_state")), text(line.serialState));
        QCOMPARE(object.value(QStringLiteral("written_sha256")), text(line.writtenSha256));
        // The seconds as the bench log writes them, as a number: "26.00", not "26".
        const std::string seconds = line.centiseconds ? runlog::seconds(line.centiseconds) : std::string("null");
        // Searched in the raw text because parsing would turn 26.00 into 26. The comma in the
        // pattern marks the end of the number, so further digits after it would not match.
        QVERIFY2(message.find("\"seconds\":" + seconds + ',') != std::string::npos, message.c_str());
        // The value is checked as a number too: 2641 hundredths must read as 26.41. An unknown
        // time is skipped here, as the search above has already found its null.
        if (line.centiseconds)
            QCOMPARE(object.value(QStringLiteral("seconds")).toDouble(), double(*line.centiseconds) / 100);
    }

    void runIdsAreVersion4UuidsNeverRepeated()
    {
        QSet<QString> seen;
        for (int i = 0; i < 10000; ++i) {
            const std::string id = lineoutbox::newRunId();
            QVERIFY2(lineoutbox::isRunId(id), id.c_str());
            // Counted from 0, character 14 opens the third group (8 + 1 + 4 + 1) and holds the
            // version.
            QCOMPARE(id[14], '4');
            // Character 19 opens the fourth group, where the variant leaves only 8, 9, a or b.
            QVERIFY(std::string_view("89ab").find(id[19]) != std::string_view::npos);
            seen.insert(QString::fromStdString(id));
        }
        // A set keeps equal ids once, so a single repeat would make it smaller than 10000.
        QCOMPARE(seen.size(), 10000);
    }

    void isRunId_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isOne");
        QTest::newRow("one") << QStringLiteral("0f8e2c4a-5b1d-4e7f-9a3c-6d2b8e1f0a47") << true;
        QTest::newRow("uppercase") << QStringLiteral("0F8E2C4A-5B1D-4E7F-9A3C-6D2B8E1F0A47") << false;
        QTest::newRow("without dashes") << QStringLiteral("0f8e2c4a5b1d4e7f9a3c6d2b8e1f0a47") << false;
        // This row still has 36 characters and four dashes, and so does the one with a slash
        // except for one wrong character. Counting length and dashes is thus not enough.
        QTest::newRow("dash misplaced") << QStringLiteral("0f8e2c4a5-b1d-4e7f-9a3c-6d2b8e1f0a47") << false;
        QTest::newRow("too long") << QStringLiteral("0f8e2c4a-5b1d-4e7f-9a3c-6d2b8e1f0a47a") << false;
        QTest::newRow("a slash") << QStringLiteral("0f8e2c4a-5b1d-4e7f-9a3c-6d2b8e1f0a/7") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void isRunId()
    {
        QFETCH(QString, text);
        QFETCH(bool, isOne);
        QCOMPARE(lineoutbox::isRunId(text.toStdString()), isOne);
    }
};

// Runs the tests without a GUI application, as nothing here needs a display.
QTEST_GUILESS_MAIN(TestResultMessage)
#include "test_resultmessage.moc"
