/*
 * Checks with Qt Test how station files and credentials files are parsed, which owners and modes a
 * file may have to be read, and how topics are named. Most checks are a table of rows plus a slot
 * that runs once per row. Parser rows feed text straight in, while file rows first write a real
 * file into a temporary folder and set its mode. Refusals are matched by a fragment of the reason,
 * and a refused input must also leave its result fields empty.
 */
#include "station.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using station::StationRead;

// Qt Test calls the private slots in order of declaration. A slot ending in _data only fills the
// table for the slot of the same name. A failed QVERIFY, QCOMPARE or QTEST returns from the slot
// at once, so a check placed before a dereference guards it. Each file test makes its own
// temporary folder, so rows share no state.
class TestStation : public QObject
{
    Q_OBJECT

private:
    // Writes the text as a file of the given mode in the folder, and returns its path.
    static std::string written(const QTemporaryDir &folder, const char *name, const QByteArray &text, mode_t mode)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        // qFatal ends the whole program here, because the QVERIFY macros return without a value
        // and can't be used in a function that returns a string.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(path));
        // Closing flushes what QFile still buffers, so the reader under test finds the whole text.
        file.close();
        // chmod sets exactly the mode asked for, whereas a mode given at creation would be cut
        // down by the umask. It comes after writing, so that a read-only mode such as 0444 can't
        // get in the way.
        chmod(QFile::encodeName(path).constData(), mode);
        return QFile::encodeName(path).toStdString();
    }

private slots:
    void parsesWhatTheAdministratorWrites_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hasBroker");
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("prefix");

        // Rows without a broker still need a value in every column, but the test returns before it
        // compares tls, host, port and prefix.
        QTest::newRow("station alone") << QByteArray("station = bench-3\n") << "bench-3" << false << false << ""
                                       << 0 << "";
        QTest::newRow("a name in UTF-8") << QByteArray("station = Prüfplatz 3\n") << QString::fromUtf8("Prüfplatz 3")
                                         << false << false << "" << 0 << "";
        // Blanks and the carriage return around the value go, while the blank inside "bench 3"
        // stays. The apostrophe in the comment line must not matter either.
        QTest::newRow("comments, blanks, CRLF")
            << QByteArray("# the line's third bench\r\n\r\n  station=bench 3  \r\n") << "bench 3" << false << false
            << "" << 0 << "";
        // With neither port nor topic-prefix in the text, the parser has to fill in 8883 and
        // "quellart".
        QTest::newRow("mqtts, its default port")
            << QByteArray("station = b\nbroker = mqtts://line.example.org\n") << "b" << true << true
            << "line.example.org" << 8883 << "quellart";
        QTest::newRow("mqtts, a port and a prefix")
            << QByteArray("station = b\nbroker = mqtts://10.0.0.5:18883\ntopic-prefix = plant/line-2\n") << "b"
            << true << true << "10.0.0.5" << 18883 << "plant/line-2";
        // Plain mqtt is accepted only together with plain-mqtt = allowed; the refusal table holds
        // the same scheme without that line.
        QTest::newRow("plain mqtt where allowed")
            << QByteArray("station = b\nbroker = mqtt://127.0.0.1:1884\nplain-mqtt = allowed\n") << "b" << true
            << false << "127.0.0.1" << 1884 << "quellart";
        // The brackets keep the colons of the address apart from the one before the port, and they
        // are not part of the host: "[::1]:8884" gives "::1" and 8884.
        QTest::newRow("IPv6") << QByteArray("station = b\nbroker = mqtts://[::1]:8884\n") << "b" << true << true
                              << "::1" << 8884 << "quellart";
    }
    void parsesWhatTheAdministratorWrites()
    {
        QFETCH(QByteArray, text);
        const station::Parsed parsed = station::parseStation(text.toStdString());
        // Compared first, so that a text refused by mistake shows the parser's reason in the test
        // log.
        QCOMPARE(QString::fromStdString(parsed.problem), QString());
        QTEST(QString::fromStdString(parsed.station.name), "name");
        QTEST(parsed.station.broker.has_value(), "hasBroker");
        // Without a broker there is nothing to dereference, and the row has passed.
        if (!parsed.station.broker)
            return;
        QTEST(parsed.station.broker->tls, "tls");
        QTEST(QString::fromStdString(parsed.station.broker->host), "host");
        QTEST(parsed.station.broker->port, "port");
        QTEST(QString::fromStdString(parsed.station.broker->topicPrefix), "prefix");
    }

    // Each problem is a fragment of the expected reason, enough to tell that the text was refused
    // for the intended fault and not for another one.
    void refusesWhatIsNotAStation_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("problem");

        QTest::newRow("empty") << QByteArray("") << "not named";
        QTest::newRow("a line without =") << QByteArray("station = b\nbroker\n") << "line 2 is not";
        QTest::newRow("unknown key") << QByteArray("station = b\nbrokr = mqtts://x\n") << "\"brokr\" is not known";
        QTest::newRow("plain mqtt not allowed") << QByteArray("station = b\nbroker = mqtt://x\n") << "plain-mqtt";
        QTest::newRow("plain-mqtt misspelt")
            << QByteArray("station = b\nbroker = mqtt://x\nplain-mqtt = yes\n") << "can only be";
        QTest::newRow("another scheme") << QByteArray("station = b\nbroker = http://x\n") << "not an mqtts";
        QTest::newRow("a wildcard in the name") << QByteArray("station = b/#\n") << "station's name";
        // The bytes 0xff and 0xfe occur nowhere in valid UTF-8.
        QTest::newRow("a name that is not UTF-8") << QByteArray("station = b\xff\xfe\n") << "station's name";
        // 0xc0 0xaf is an overlong form of "/", which UTF-8 forbids; a lenient decoder would let
        // it through as a level separator.
        QTest::newRow("a prefix that is not UTF-8")
            << QByteArray("station = b\nbroker = mqtts://x\ntopic-prefix = q\xc0\xaf\n") << "topic-prefix";
        // The three port rows cover both ends of the range and trailing characters: 0 and 65536
        // lie just outside 1 to 65535, and "88a" must not be read as 88.
        QTest::newRow("port zero") << QByteArray("station = b\nbroker = mqtts://x:0\n") << "port";
        QTest::newRow("port too large") << QByteArray("station = b\nbroker = mqtts://x:65536\n") << "port";
        QTest::newRow("port not a number") << QByteArray("station = b\nbroker = mqtts://x:88a\n") << "port";
        // A user and password in the address are refused with a reason that points to
        // credentials-file.
        QTest::newRow("user in the address") << QByteArray("station = b\nbroker = mqtts://u:p@x\n") << "credentials-file";
        QTest::newRow("relative CA") << QByteArray("station = b\nbroker = mqtts://x\nca-file = ca.pem\n")
                                     << "absolute";
        QTest::newRow("prefix with a wildcard")
            << QByteArray("station = b\nbroker = mqtts://x\ntopic-prefix = a/+/c\n") << "topic-prefix";
        QTest::newRow("prefix for \\$SYS") << QByteArray("station = b\nbroker = mqtts://x\ntopic-prefix = $SYS\n")
                                           << "topic-prefix";
        QTest::newRow("settings without a broker") << QByteArray("station = b\nca-file = /etc/ca.pem\n")
                                                   << "without a broker";
        // Complete except for serial-last, which the rows below append. Some rows then repeat a
        // key with a bad value, and expect the complaint to be about that later value.
        const QByteArray numbered("station = b\nserial-offset = 0x100\nserial-format = le32\nserial-first = 1\n");
        QTest::newRow("serial numbers without a last") << numbered << "needs serial-offset, serial-format";
        // A prefix without digits is not taken as 0.
        QTest::newRow("an offset that is not a number") << numbered + "serial-last = 9\nserial-offset = 0x\n"
                                                        << "serial-offset is not a number";
        // A 1 followed by sixteen hex zeros is 2^64, one more than 64 bits can hold, so it must be
        // refused instead of wrapping to 0.
        QTest::newRow("an offset past 64 bits") << numbered + "serial-last = 9\nserial-offset = 0x10000000000000000\n"
                                                << "serial-offset is not a number";
        QTest::newRow("a negative first") << numbered + "serial-last = 9\nserial-first = -1\n"
                                          << "serial-first is not a number";
        QTest::newRow("an unknown format") << numbered + "serial-last = 9\nserial-format = be32\n" << "serial-format";
        // Two decimal digits end at 99, so 100 doesn't fit. The repeated serial-format matters,
        // since le32 would hold 100 easily.
        QTest::newRow("a range the format cannot hold")
            << numbered + "serial-last = 9\nserial-format = ascii-dec:2\nserial-last = 100\n" << "serial-last";
        QTest::newRow("first after last") << numbered + "serial-last = 0\n" << "serial-first is larger";
        QTest::newRow("step 0") << numbered + "serial-last = 9\nserial-step = 0\n" << "serial-step is 0";
        QTest::newRow("an unknown source") << numbered + "serial-last = 9\nserial-source = list\n" << "serial-source";
        QTest::newRow("overwrite misspelt") << numbered + "serial-last = 9\nserial-overwrite = yes\n"
                                            << "serial-overwrite can only be";
        // The number takes four bytes from 0x100 to 0x103, so a CRC at 0x102 would overwrite its
        // upper half.
        QTest::newRow("a CRC over the number") << numbered + "serial-last = 9\ncrc32-offset = 0x102\n"
                                               << "crc32-offset";
        QTest::newRow("a CRC without a number") << QByteArray("station = b\ncrc32-offset = 0x100\n")
                                                << "needs serial-offset";
        QTest::newRow("firmware without its SHA-256") << QByteArray("station = b\nfirmware = /srv/a.bin\n")
                                                      << "both firmware and firmware-sha256";
        QTest::newRow("a relative firmware") << QByteArray("station = b\nfirmware = a.bin\n") << "absolute";
        // Capitals are valid hex digits and the length is right, so only the case can cause this
        // refusal.
        QTest::newRow("a SHA-256 in capitals")
            << QByteArray("station = b\nfirmware = /a.bin\nfirmware-sha256 = ") + QByteArray(64, 'A') + "\n"
            << "64 lowercase hex";
        // One digit short of the 64 that a 32-byte digest needs.
        QTest::newRow("a SHA-256 too short")
            << QByteArray("station = b\nfirmware = /a.bin\nfirmware-sha256 = ") + QByteArray(63, 'a') + "\n"
            << "64 lowercase hex";
    }
    void refusesWhatIsNotAStation()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, problem);
        const station::Parsed parsed = station::parseStation(text.toStdString());
        // No fragment in the table is empty, so a text that is accepted, with an empty problem,
        // fails here too.
        QVERIFY2(QString::fromStdString(parsed.problem).contains(problem), parsed.problem.c_str());
        // Nearly all rows start with a good station line, yet neither name nor broker may survive
        // a later error. A caller therefore can't go on with half a station.
        QVERIFY(!parsed.station.broker.has_value());
        QVERIFY(parsed.station.name.empty());
    }

    // Sets every numbering and firmware key once, with hex and decimal numbers mixed. The eight
    // hex digits fill 0x3FF0 to 0x3FF7, and 16380 is 0x3FFC, so the CRC lies clear of them.
    void readsANumberPerBoardAndReleasedFirmware()
    {
        const QByteArray sha(64, 'c');
        const station::Parsed parsed = station::parseStation(
            QByteArray("station = b\nserial-offset = 0x3FF0\nserial-format = ascii-hex:8\nserial-first = 0x1000\n"
                       "serial-last = 8191\nserial-step = 2\nserial-source = barcode\nserial-overwrite = allowed\n"
                       "crc32-offset = 16380\nfirmware = /srv/line/board.bin\nfirmware-sha256 = ")
                .append(sha)
                .append('\n')
                .toStdString());
        QCOMPARE(QString::fromStdString(parsed.problem), QString());
        QVERIFY(parsed.station.numbering);
        // Refers into parsed, which has to outlive it.
        const serialnumber::Numbering &numbering = *parsed.station.numbering;
        QCOMPARE(numbering.offset, quint64(0x3ff0));
        QCOMPARE(int(numbering.format.kind), int(serialnumber::SerialFormat::Kind::AsciiHex));
        QCOMPARE(numbering.format.width, 8);
        QCOMPARE(numbering.first, quint64(4096));
        QCOMPARE(numbering.last, quint64(8191));
        QCOMPARE(numbering.step, quint64(2));
        QCOMPARE(int(numbering.source), int(serialnumber::Numbering::Source::Barcode));
        QVERIFY(numbering.overwrite);
        // If the CRC offset were missing, value_or gives 0 and the comparison fails cleanly,
        // without reading an empty optional.
        QCOMPARE(numbering.crc32Offset.value_or(0), quint64(16380));
        QVERIFY(parsed.station.released);
        QCOMPARE(QString::fromStdString(parsed.station.released->path), QStringLiteral("/srv/line/board.bin"));
        QCOMPARE(QByteArray::fromStdString(parsed.station.released->sha256), sha);

        // Unless said otherwise: a counter, a step of one, only erased bytes, no CRC, any firmware.
        const station::Parsed plain = station::parseStation(
            "station = b\nserial-offset = 8\nserial-format = le32\nserial-first = 1\nserial-last = 9\n");
        QCOMPARE(QString::fromStdString(plain.problem), QString());
        QVERIFY(plain.station.numbering);
        QCOMPARE(int(plain.station.numbering->source), int(serialnumber::Numbering::Source::Counter));
        QCOMPARE(plain.station.numbering->step, quint64(1));
        QVERIFY(!plain.station.numbering->overwrite);
        QVERIFY(!plain.station.numbering->crc32Offset);
        QVERIFY(!plain.station.released);
        // With no serial keys at all, numbering stays unset instead of holding defaults.
        QVERIFY(!station::parseStation("station = b\n").station.numbering);
    }

    // The modes are octal. An empty problem marks a row whose file must be read.
    void trustsOnlyAFileNoOneElseCanWrite_data()
    {
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("link");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("problem");

        QTest::newRow("0644 in 0755") << 0644 << 0755 << false << int(StationRead::State::Read) << "";
        QTest::newRow("0444 in 0700") << 0444 << 0700 << false << int(StationRead::State::Read) << "";
        QTest::newRow("group-writable") << 0664 << 0755 << false << int(StationRead::State::Refused)
                                        << "can be written by others";
        // In 0646 the group may only read; it is the write bit for others, 0002, that refuses the
        // file.
        QTest::newRow("world-writable") << 0646 << 0755 << false << int(StationRead::State::Refused)
                                        << "can be written by others";
        // The file's own mode is fine here, but whoever can write in the folder could swap the
        // file for another.
        QTest::newRow("in a folder others can write") << 0644 << 0777 << false << int(StationRead::State::Refused)
                                                      << "others than root can write in";
        // The link's target would pass on its own, so the link itself must be the cause of the
        // refusal.
        QTest::newRow("a link to a good file") << 0644 << 0755 << true << int(StationRead::State::Refused)
                                               << "is a link";
    }
    void trustsOnlyAFileNoOneElseCanWrite()
    {
        QFETCH(int, fileMode);
        QFETCH(int, folderMode);
        QFETCH(bool, link);
        QTemporaryDir folder;
        std::string path = written(folder, "station.conf", "station = bench-1\n", mode_t(fileMode));
        if (link) {
            const std::string linkPath = path + ".link";
            QCOMPARE(symlink(path.c_str(), linkPath.c_str()), 0);
            path = linkPath;
        }
        // The folder's mode is set last, once the file and the link are in it.
        chmod(QFile::encodeName(folder.path()).constData(), mode_t(folderMode));
        // The test's own user is passed as the administrator, since that user owns the file and
        // the folder.
        const StationRead read = station::readStationFile(path, geteuid());
        // Put back before any check, because a failing one leaves the function at once and the
        // folder still has to be removed.
        chmod(QFile::encodeName(folder.path()).constData(), 0700);
        QTEST(int(read.state), "state");
        QFETCH(QString, problem);
        if (problem.isEmpty()) {
            QCOMPARE(QString::fromStdString(read.problem), QString());
            QCOMPARE(QString::fromStdString(read.station.name), QStringLiteral("bench-1"));
        } else {
            QVERIFY2(QString::fromStdString(read.problem).contains(problem), read.problem.c_str());
            QVERIFY(read.station.name.empty());
        }
    }

    void aFileOfAnotherUserIsRefused()
    {
        QTemporaryDir folder;
        const std::string path = written(folder, "station.conf", "station = bench-1\n", 0644);
        // Trusted are root and the administrator: with neither owning the file, it is refused.
        const uid_t someoneElse = geteuid() == 0 ? 4242 : geteuid() + 1;
        // Root may give the file away, and has to, because a file owned by root would be trusted.
        // A group of -1 leaves the group as it is.
        if (geteuid() == 0) {
            QCOMPARE(chown(path.c_str(), someoneElse, gid_t(-1)), 0);
            QCOMPARE(int(station::readStationFile(path, 0).state), int(StationRead::State::Refused));
        } else {
            // An ordinary user can't change the owner, so the file stays and a different user is
            // named as administrator instead.
            QCOMPARE(int(station::readStationFile(path, someoneElse).state), int(StationRead::State::Refused));
        }
    }

    // Absent is a state apart from Refused and carries no reason, so callers can tell no file from
    // a bad one.
    void aMissingFileChangesNothing()
    {
        QTemporaryDir folder;
        const StationRead read = station::readStationFile(QFile::encodeName(folder.filePath(QStringLiteral("none")))
                                                              .toStdString(),
                                                          geteuid());
        QCOMPARE(int(read.state), int(StationRead::State::Absent));
        QVERIFY(read.problem.empty());
    }

    void aRefusedFileSaysWhereAndWhy()
    {
        QTemporaryDir folder;
        const std::string path = written(folder, "station.conf", "station = b\nbrokr = mqtts://x\n", 0644);
        const StationRead read = station::readStationFile(path, geteuid());
        QCOMPARE(int(read.state), int(StationRead::State::Refused));
        // rfind with position 0 can match only at the very start, so this checks that the reason
        // begins with the path and then the line.
        QVERIFY2(read.problem.rfind(path + ", line", 0) == 0, read.problem.c_str());
    }

    // The group may read the file, as in 0640, but not write it, and everyone else may do neither.
    void readsCredentialsOnlyFromAFileOthersCannotRead_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("problem");

        // Only the first "=" separates key and value, so the password is "a = b"; the blank at the
        // end of the line is dropped.
        QTest::newRow("0640") << 0640 << QByteArray("user = bench-3\npassword = a = b \n") << "";
        QTest::newRow("0600") << 0600 << QByteArray("user = bench-3\npassword = a = b\n") << "";
        QTest::newRow("readable by everyone") << 0644 << QByteArray("user = bench-3\npassword = a = b\n")
                                              << "can be read by everyone";
        QTest::newRow("writable by the group") << 0660 << QByteArray("user = bench-3\npassword = a = b\n")
                                               << "can be written";
        QTest::newRow("no user") << 0640 << QByteArray("password = a = b\n") << "no user";
        QTest::newRow("unknown key") << 0640 << QByteArray("user = x\npasswd = y\n") << "\"passwd\"";
    }
    void readsCredentialsOnlyFromAFileOthersCannotRead()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, text);
        QFETCH(QString, problem);
        QTemporaryDir folder;
        const std::string path = written(folder, "line.credentials", text, mode_t(mode));
        const station::Credentials credentials = station::readCredentials(path, geteuid());
        if (problem.isEmpty()) {
            QCOMPARE(QString::fromStdString(credentials.problem), QString());
            QCOMPARE(QString::fromStdString(credentials.user), QStringLiteral("bench-3"));
            QCOMPARE(QString::fromStdString(credentials.password), QStringLiteral("a = b"));
        } else {
            QVERIFY2(QString::fromStdString(credentials.problem).contains(problem), credentials.problem.c_str());
            // Rows such as the one with mode 0644 hold a well-formed password, which still must
            // not be handed out.
            QVERIFY(credentials.password.empty());
            // The reason never quotes what the file holds.
            QVERIFY(!QString::fromStdString(credentials.problem).contains(QStringLiteral("a = b")));
        }
    }

    void namesTopics_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("level");

        // A leading /dev/ is dropped, which keeps the usual ports short.
        QTest::newRow("ttyUSB0") << "/dev/ttyUSB0" << "ttyUSB0";
        // Slashes left after /dev/ become "_", so the port stays a single topic level.
        QTest::newRow("by-id") << "/dev/serial/by-id/usb-FTDI_x-if00" << "serial_by-id_usb-FTDI_x-if00";
        // Outside /dev the leading slash is replaced as well, and so are "+" and "#", which MQTT
        // reserves for subscriptions.
        QTest::newRow("wildcards") << "/tmp/a+b#c" << "_tmp_a_b_c";
        // An empty port still gives "_", so the topic gets no empty level.
        QTest::newRow("empty") << "" << "_";
        // Replacement goes byte by byte: "Ä" is two bytes in UTF-8 and becomes two underscores.
        QTest::newRow("not ASCII") << QString::fromUtf8("/dev/ttyÄ") << "tty__";
    }
    void namesTopics()
    {
        QFETCH(QString, port);
        QTEST(QString::fromStdString(station::portTopicLevel(port.toStdString())), "level");
        station::Broker broker;
        broker.topicPrefix = "plant/line-2";
        // The prefix keeps its own slash, so the topic is made of prefix, station name and last
        // part, joined by "/".
        station::Station bench{"bench-3", broker, {}, {}};
        QCOMPARE(QString::fromStdString(station::stationTopic(broker, bench, "runs")),
                 QStringLiteral("plant/line-2/bench-3/runs"));
    }
};

// Starts a QCoreApplication without a GUI, so the tests run on machines with no display.
QTEST_GUILESS_MAIN(TestStation)
#include "test_station.moc"
