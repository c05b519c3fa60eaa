#include "toolparams.h"

#include <QTest>

namespace {

// Splits an argument line by the usual quoting rules: spaces and tabs separate outside quotes;
// 2n backslashes before a quote give n and the quote toggles quoting, 2n+1 give n and a literal
// quote; other backslashes are literal.
QStringList splitArgumentLine(const QString &line)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('\\')) {
            int backslashes = 0;
            while (i < line.size() && line.at(i) == QLatin1Char('\\')) {
                ++backslashes;
                ++i;
            }
            inArgument = true;
            if (i < line.size() && line.at(i) == QLatin1Char('"')) {
                current += QString(backslashes / 2, QLatin1Char('\\'));
                if (backslashes % 2) {
                    current += QLatin1Char('"');
                    continue;
                }
            } else {
                current += QString(backslashes, QLatin1Char('\\'));
            }
            --i;
        } else if (c == QLatin1Char('"')) {
            inArgument = true;
            if (quoted && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                current += QLatin1Char('"');
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments << current;
    return arguments;
}

QStringList words(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char('|'));
}

} // namespace

class TestToolParams : public QObject
{
    Q_OBJECT
private slots:
    void composesLine_data();
    void composesLine();
    void argumentList_data();
    void argumentList();
    void argumentLineAndListAgree_data();
    void argumentLineAndListAgree();
};

void TestToolParams::composesLine_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("line");
    QTest::newRow("example") << "/home/u/fw/app.bin" << "/dev/ttyUSB4" << "-v -w \"/home/u/fw/app.bin\" -i rts,-rts /dev/ttyUSB4";
    QTest::newRow("no file chosen") << "" << "/dev/ttyUSB4" << "-v -w \"\" -i rts,-rts /dev/ttyUSB4";
    QTest::newRow("port box unused") << "/home/u/fw/app.bin" << "Select Comport"
                                     << "-v -w \"/home/u/fw/app.bin\" -i rts,-rts Select Comport";
    QTest::newRow("path with spaces") << "/home/u/My Firmware/app v2.bin" << "/dev/ttyUSB4"
                                      << "-v -w \"/home/u/My Firmware/app v2.bin\" -i rts,-rts /dev/ttyUSB4";
    QTest::newRow("non-ASCII path") << QString::fromUtf8("/home/jürgen/固件/app.bin") << "/dev/ttyUSB0"
                                    << QString::fromUtf8("-v -w \"/home/jürgen/固件/app.bin\" -i rts,-rts /dev/ttyUSB0");
}

void TestToolParams::composesLine()
{
    QFETCH(QString, path);
    QFETCH(QString, port);
    QFETCH(QString, line);
    const QString composed = flashjob::composeToolParams(path, port);
    QCOMPARE(composed, line);
    QCOMPARE(composed.size(), 7 + path.size() + 14 + port.size());
}

void TestToolParams::argumentList_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("example") << "/home/u/fw/app.bin" << "/dev/ttyUSB4" << words("-v|-w|/home/u/fw/app.bin|-i|rts,-rts|/dev/ttyUSB4");
    QTest::newRow("no file chosen") << "" << "/dev/ttyUSB4" << words("-v|-w||-i|rts,-rts|/dev/ttyUSB4");
    QTest::newRow("port box unused") << "/fw/app.bin" << "Select Comport"
                                     << words("-v|-w|/fw/app.bin|-i|rts,-rts|Select|Comport");
    QTest::newRow("path with spaces") << "/home/u/My Firmware/app v2.bin" << "/dev/ttyUSB0"
                                      << words("-v|-w|/home/u/My Firmware/app v2.bin|-i|rts,-rts|/dev/ttyUSB0");
    QTest::newRow("quote in path") << "/fw/a\"b.bin" << "/dev/ttyUSB4" << words("-v|-w|/fw/a\"b.bin|-i|rts,-rts|/dev/ttyUSB4");
    QTest::newRow("blank port") << "/fw/app.bin" << " \t " << words("-v|-w|/fw/app.bin|-i|rts,-rts");
    QTest::newRow("padded port") << "/fw/app.bin" << "\t /dev/ttyUSB4  " << words("-v|-w|/fw/app.bin|-i|rts,-rts|/dev/ttyUSB4");
    QTest::newRow("pasted newline") << "/fw/app.bin" << "/dev/ttyUSB0\n" << words("-v|-w|/fw/app.bin|-i|rts,-rts|/dev/ttyUSB0");
    QTest::newRow("line break between words") << "/fw/app.bin" << "/dev/ttyUSB0\r\n/dev/ttyUSB1"
                                              << words("-v|-w|/fw/app.bin|-i|rts,-rts|/dev/ttyUSB0|/dev/ttyUSB1");
    QTest::newRow("vertical tab, form feed, no-break space")
        << "/fw/app.bin" << QString::fromUtf8("\v/dev/ttyUSB0\f\u00a0") << words("-v|-w|/fw/app.bin|-i|rts,-rts|/dev/ttyUSB0");
    QTest::newRow("shell separators") << "/fw/app.bin" << "/dev/ttyUSB4; touch X"
                                      << words("-v|-w|/fw/app.bin|-i|rts,-rts|/dev/ttyUSB4;|touch|X");
    QTest::newRow("command substitution") << "/fw/$(id).bin" << "$(id) `id` ;id"
                                          << words("-v|-w|/fw/$(id).bin|-i|rts,-rts|$(id)|`id`|;id");
}

void TestToolParams::argumentList()
{
    QFETCH(QString, path);
    QFETCH(QString, port);
    QFETCH(QStringList, arguments);
    QCOMPARE(flashjob::toolArguments(path, port), arguments);
    // The console reads the same list back.
    QCOMPARE(flashjob::firmwareArgument(arguments), path);
    QCOMPARE(flashjob::portArguments(arguments), arguments.mid(5));
}

void TestToolParams::argumentLineAndListAgree_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("port");
    const QStringList paths{"/srv/firmware/app.bin", "", "/home/u/My Firmware/app v2.bin", "/fw/a\\\\b\\c.bin",
                            QString::fromUtf8("/home/u/Prüfung/固件.bin"), "/home/u/fw/app.bin", "/fw/tab\there.bin"};
    const QStringList ports{"/dev/ttyUSB4", "Select Comport", "  /dev/ttyUSB4  ", "", "\t/dev/ttyUSB0 \t", "/dev/ttyUSB4; rm x"};
    for (const QString &path : paths) {
        for (const QString &port : ports)
            QTest::addRow("%s | %s", qPrintable(path), qPrintable(port)) << path << port;
    }
}

void TestToolParams::argumentLineAndListAgree()
{
    QFETCH(QString, path);
    QFETCH(QString, port);
    QCOMPARE(flashjob::toolArguments(path, port), splitArgumentLine(flashjob::composeToolParams(path, port)));
}

QTEST_GUILESS_MAIN(TestToolParams)
#include "test_toolparams.moc"
