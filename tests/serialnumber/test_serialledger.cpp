/*
 * Tests how a station gives out serial numbers and records them, and how a board's private image
 * copy is made. The ledger is a text file of taken, spent and returned lines: take appends a taken
 * line and settle closes it with one of the other two, so the state of a number follows from its
 * latest line. The tests write such files by hand or let SerialLedger write them, then compare the
 * number given, the problem text and the bytes in the file. The last two tests cover PrivateCopy
 * and makeBoardCopy, which put a number into a copy and leave the template as it was.
 */
#include "boardcopy.h"
#include "privatecopy.h"
#include "serialledger.h"

#include <QDir>
#include <QFile>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using serialnumber::Numbering;
using serialnumber::SerialLedger;
using State = SerialLedger::State;

Q_DECLARE_METATYPE(State)

namespace {

// A numbering with both ends included. The optional from readFormat is used unchecked, which holds
// because the text is a fixed, valid format of six decimal digits.
Numbering counter(std::uint64_t first, std::uint64_t last, std::uint64_t step)
{
    Numbering numbering;
    numbering.format = *serialnumber::readFormat("ascii-dec:6").format;
    numbering.first = first;
    numbering.last = last;
    numbering.step = step;
    return numbering;
}

// A file that cannot be opened gives the same empty array as an empty one.
QByteArray contentsOf(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSerialLedger : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests of this class. Those that keep a ledger here use a station name of their
    // own, so that none reads another's records.
    QTemporaryDir m_folder;
    std::string ledgerPath(const char *station) const
    {
        return SerialLedger::pathFor(QFile::encodeName(m_folder.path()).toStdString(), station);
    }

private slots:
    void nextNumberFromTheRecords_data()
    {
        QTest::addColumn<QByteArray>("ledger");
        QTest::addColumn<qint64>("next"); // -1: none left

        QTest::newRow("nothing given") << QByteArray() << qint64(100);
        // The rows use 100 to 110 in steps of 2. With 100 spent, the next one is 102.
        QTest::newRow("after a spent one") << QByteArray("taken 100 t p\nspent 100\n") << qint64(102);
        // No spent or returned line follows, so it is unknown whether the board got the number. It
        // counts as used, and 102 comes next.
        QTest::newRow("after one left taken, as a crash leaves it") << QByteArray("taken 100 t p\n") << qint64(102);
        // Both 102 and 104 came back. The lower one is given first, and ahead of 106, which was
        // never taken.
        QTest::newRow("a returned one first") << QByteArray("taken 100 t p\nspent 100\ntaken 102 t p\nreturned 102\n"
                                                            "taken 104 t p\nreturned 104\n")
                                              << qint64(102);
        // The latest line decides: 100 was returned but then taken again, so it is no longer free.
        QTest::newRow("returned, then taken again") << QByteArray("taken 100 t p\nreturned 100\ntaken 100 t p\n")
                                                    << qint64(102);
        // 101 is not on the steps, 500 lies above 110 and 99 below 100. None of them moves the
        // counter, which still starts at 100.
        QTest::newRow("off the steps and outside the range, passed over")
            << QByteArray("taken 101 t p\nspent 101\ntaken 500 t p\ntaken 99 t p\n") << qint64(100);
        // 100 to 108 do not appear in the records, yet they are not given: the counter goes on
        // from the highest number taken, and 112 would be past 110.
        QTest::newRow("the last one given") << QByteArray("taken 110 t p\n") << qint64(-1);
        QTest::newRow("one step short of the end") << QByteArray("taken 108 t p\n") << qint64(110);
        QTest::newRow("a line cut short is no event") << QByteArray("taken 100 t p\ntaken 10") << qint64(102);
        // An unknown word, a value that is not a number, a negative one and an empty line are each
        // passed over without giving up on the ledger.
        QTest::newRow("lines that are no event") << QByteArray("garbage\ntaken x\ntaken -4\n\nfree 100\n") << qint64(100);
    }
    void nextNumberFromTheRecords()
    {
        QFETCH(QByteArray, ledger);
        QFETCH(qint64, next);
        // Works on text alone: readLedger turns the lines into records and nextNumber chooses from
        // them, with no file or lock involved.
        const std::optional<std::uint64_t> number =
            serialnumber::nextNumber(counter(100, 110, 2), serialnumber::readLedger(ledger.toStdString()));
        QCOMPARE(number.has_value(), next >= 0);
        if (number)
            QCOMPARE(qint64(*number), next);
    }

    void numbersAreTakenSettledAndTakenAgain()
    {
        const std::string path = ledgerPath("bench-1");
        const Numbering numbering = counter(1000, 1999, 1);
        SerialLedger ledger(path);
        // With nullopt the ledger chooses the next number itself; a value there would be a scanned
        // number to be checked and taken.
        const SerialLedger::Take first = ledger.take(numbering, std::nullopt, "/dev/ttyUSB0");
        QCOMPARE(QString::fromStdString(first.problem), QString());
        // The fallback 0 lies outside 1000 to 1999, so a take that gave no number fails the
        // comparison with a readable result.
        QCOMPARE(first.number.value_or(0), std::uint64_t(1000));
        // With true the number becomes spent and is not given again; with false, as below, a
        // returned line makes it free.
        QCOMPARE(QString::fromStdString(ledger.settle(1000, true)), QString());
        QCOMPARE(ledger.take(numbering, std::nullopt, "/dev/ttyUSB0").number.value_or(0), std::uint64_t(1001));
        // No byte reached the board: the number is the next one given.
        QCOMPARE(QString::fromStdString(ledger.settle(1001, false)), QString());
        QCOMPARE(ledger.take(numbering, std::nullopt, "/dev/ttyUSB1").number.value_or(0), std::uint64_t(1001));
        // A relay killed after taking 1001: another console on the station never gives it.
        SerialLedger another(path);
        // The first ledger object is still alive, so this also shows that take does not keep the
        // file locked after it returns. The new object knows of 1001 through the file.
        QCOMPARE(another.take(numbering, std::nullopt, "/dev/ttyUSB0").number.value_or(0), std::uint64_t(1002));
        const std::map<std::uint64_t, State> states = another.states();
        QCOMPARE(states.at(1000), State::Spent);
        // 1001 has three lines, taken, returned and taken. The last one wins.
        QCOMPARE(states.at(1001), State::Taken);
        QCOMPARE(states.at(1002), State::Taken);

        const QByteArray text = contentsOf(path);
        // Just the beginning and the end of a taken line are compared, as the text between number
        // and port is not fixed by this test.
        QVERIFY2(text.startsWith("taken 1000 "), text.constData());
        QVERIFY2(text.contains("/dev/ttyUSB0\nspent 1000\ntaken 1001 "), text.constData());
        QVERIFY2(text.contains("returned 1001\n"), text.constData());
        struct stat status = {};
        QCOMPARE(stat(path.c_str(), &status), 0);
        // The mask keeps the permission bits along with setuid, setgid and sticky. The ledger has
        // to be readable and writable by its owner alone.
        QCOMPARE(int(status.st_mode & 07777), 0600);
    }

    void aScannedNumberIsTakenOnce_data()
    {
        QTest::addColumn<QByteArray>("ledger");
        QTest::addColumn<quint64>("scanned");
        QTest::addColumn<QString>("problem");

        // 5001 has no line in the ledger and lies in the range, so it can be taken even though
        // 5000 was given before it.
        QTest::newRow("new") << QByteArray("taken 5000 t p\nspent 5000\n") << quint64(5001) << "";
        QTest::newRow("written before") << QByteArray("taken 5000 t p\nspent 5000\n") << quint64(5000)
                                        << "5000 has already been written at this station";
        // A taken line with no end to it is treated like a spent one: the board may hold the
        // number already.
        QTest::newRow("left taken") << QByteArray("taken 5000 t p\n") << quint64(5000) << "already been written";
        // A returned number is free again, for a scan as much as for the counter.
        QTest::newRow("returned") << QByteArray("taken 5000 t p\nreturned 5000\n") << quint64(5000) << "";
        QTest::newRow("below the range") << QByteArray() << quint64(4999) << "outside this station's range, 5000 to 5999";
        QTest::newRow("above the range") << QByteArray() << quint64(6000) << "outside this station's range";
    }
    void aScannedNumberIsTakenOnce()
    {
        QFETCH(QByteArray, ledger);
        QFETCH(quint64, scanned);
        QFETCH(QString, problem);
        QTemporaryDir folder;
        const std::string path = SerialLedger::pathFor(QFile::encodeName(folder.path()).toStdString(), "b");
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ledger);
        // Closed before the take, so that the buffered text is in the file when the ledger reads
        // it.
        file.close();
        SerialLedger serials(path);
        const SerialLedger::Take taken = serials.take(counter(5000, 5999, 1), scanned, "p");
        if (problem.isEmpty()) {
            QCOMPARE(QString::fromStdString(taken.problem), QString());
            QCOMPARE(taken.number.value_or(0), std::uint64_t(scanned));
            // The port is the last field of a taken line, so the line just added ends in " p".
            QVERIFY(contentsOf(path).endsWith(QByteArray(" p\n")));
        } else {
            QVERIFY2(QString::fromStdString(taken.problem).contains(problem), taken.problem.c_str());
            QVERIFY(!taken.number);
            QCOMPARE(contentsOf(path), ledger); // nothing written
        }
    }

    void aRangeUsedUpIsSaid()
    {
        SerialLedger ledger(ledgerPath("used-up"));
        // From 7 in steps of 2 the range holds 7 and 9. The third take would need 11, which is
        // past the end.
        const Numbering numbering = counter(7, 9, 2);
        QCOMPARE(ledger.take(numbering, std::nullopt, "p").number.value_or(0), std::uint64_t(7));
        QCOMPARE(ledger.take(numbering, std::nullopt, "p").number.value_or(0), std::uint64_t(9));
        const SerialLedger::Take none = ledger.take(numbering, std::nullopt, "p");
        QVERIFY(!none.number);
        QVERIFY2(QString::fromStdString(none.problem).contains("7 to 9, has been given"), none.problem.c_str());
    }

    void aLineCutShortIsEndedBeforeTheNext()
    {
        const std::string path = ledgerPath("cut");
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The second line has no newline, so it is no event and 4 is still free. Without a newline
        // written first, the new record would run into it as "taken 4taken 4 ..." and be lost to
        // later readers.
        file.write("taken 3 t p\ntaken 4");
        file.close();
        SerialLedger ledger(path);
        QCOMPARE(ledger.take(counter(3, 99, 1), std::nullopt, "p").number.value_or(0), std::uint64_t(4));
        QVERIFY(contentsOf(path).startsWith("taken 3 t p\ntaken 4\ntaken 4 "));
    }

    // Consoles of one station on several ports take numbers at once: none is given twice.
    void consolesTakingAtOnceNeverShareANumber()
    {
        const std::string path = ledgerPath("gang");
        const Numbering numbering = counter(1, 1000000, 1);
        // Four processes take 25 numbers each, 100 in all, from a range far too large to run out.
        constexpr int consoles = 4, each = 25;
        std::vector<pid_t> children;
        for (int c = 0; c < consoles; ++c) {
            const pid_t child = fork();
            if (child == 0) {
                // Made after the fork, so that each child opens the file for itself. A flock
                // belongs to the open file description, and children sharing an inherited one
                // would not keep each other out.
                SerialLedger ledger(path);
                for (int i = 0; i < each; ++i)
                    if (!ledger.take(numbering, std::nullopt, "p" + std::to_string(c)).number)
                        _exit(1);
                // Leaves at once: the child must not return into the test runner or run exit
                // handlers inherited from the parent.
                _exit(0);
            }
            children.push_back(child);
        }
        // The children have to be done before the file is read, or some of their lines could be
        // absent.
        for (const pid_t child : children) {
            int status = 0;
            QCOMPARE(waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        // Nothing is settled here, so the lines are taken lines with the number as their second
        // field. The set drops repeats: one number given twice would leave 99 entries and not 100.
        QSet<QByteArray> numbers;
        const QList<QByteArray> lines = contentsOf(path).split('\n');
        for (const QByteArray &line : lines)
            if (!line.isEmpty())
                numbers.insert(line.split(' ').value(1));
        QCOMPARE(numbers.size(), consoles * each);
        QVERIFY(numbers.contains("1") && numbers.contains(QByteArray::number(consoles * each)));
    }

    void aLockHeldElsewhereIsGivenUpOn()
    {
        const std::string path = ledgerPath("held");
        // The lock is held in the same process. That still shuts the ledger out, since flock
        // treats two separate opens of a file as two holders.
        const int held = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(held >= 0);
        QCOMPARE(flock(held, LOCK_EX), 0);
        int giveUp[2];
        QCOMPARE(pipe(giveUp), 0);
        // The byte makes the reading end of the pipe ready before the take starts. The take
        // watches that descriptor while it waits for the lock, so it ends with a problem and does
        // not wait for a lock that nobody releases.
        QCOMPARE(write(giveUp[1], "x", 1), ssize_t(1));
        SerialLedger ledger(path);
        const SerialLedger::Take taken = ledger.take(counter(1, 9, 1), std::nullopt, "p", giveUp[0]);
        QVERIFY(!taken.number);
        QVERIFY2(QString::fromStdString(taken.problem).contains("asked to end"), taken.problem.c_str());
        close(giveUp[0]);
        close(giveUp[1]);
        close(held);
        // Without the lock no line may be written, as another console could be writing at that
        // moment.
        QCOMPARE(contentsOf(path), QByteArray());
    }

    void aLedgerNotOursAloneIsRefused_data()
    {
        QTest::addColumn<bool>("link");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("problem");
        // The file behind the link has mode 0600, so the link itself is the one reason to refuse
        // it.
        QTest::newRow("a link") << true << 0600 << "ledger";
        QTest::newRow("writable by others") << false << 0666 << "can be written by other users";
    }
    void aLedgerNotOursAloneIsRefused()
    {
        QFETCH(bool, link);
        QFETCH(int, mode);
        QFETCH(QString, problem);
        QTemporaryDir folder;
        const std::string target = QFile::encodeName(folder.filePath(QStringLiteral("elsewhere"))).toStdString();
        const std::string path = SerialLedger::pathFor(QFile::encodeName(folder.path()).toStdString(), "b");
        const int made = open((link ? target : path).c_str(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(made >= 0);
        close(made);
        // Set apart from open, whose mode argument is reduced by the umask: with a umask of 022,
        // 0666 would become 0644 and the row would test nothing.
        QCOMPARE(chmod((link ? target : path).c_str(), mode_t(mode)), 0);
        if (link)
            QCOMPARE(symlink(target.c_str(), path.c_str()), 0);
        SerialLedger ledger(path);
        const SerialLedger::Take taken = ledger.take(counter(1, 9, 1), std::nullopt, "p");
        QVERIFY(!taken.number);
        QVERIFY2(QString::fromStdString(taken.problem).contains(problem), taken.problem.c_str());
        QCOMPARE(contentsOf(target), QByteArray());
    }

    void theBoardsCopyIsPrivateAndGoesAfterTheRun()
    {
        // Declared outside the block because both paths are looked at again once the copy's
        // destructor has run.
        std::string folder, path;
        {
            serialnumber::PrivateCopy copy(QFile::encodeName(m_folder.path()).toStdString());
            // The length is given because the third byte is zero; built from the literal alone,
            // the string would end after two bytes.
            QCOMPARE(QString::fromStdString(copy.write("board.bin", std::string("\x01\xff\x00", 3))), QString());
            path = copy.path();
            folder = path.substr(0, path.rfind('/'));
            QCOMPARE(contentsOf(path), QByteArray("\x01\xff\x00", 3));
            struct stat status = {};
            QCOMPARE(stat(folder.c_str(), &status), 0);
            // The copy sits in a folder that its owner alone can enter, so the file is out of
            // other users' reach by two separate permissions.
            QCOMPARE(int(status.st_mode & 07777), 0700);
            QCOMPARE(stat(path.c_str(), &status), 0);
            QCOMPARE(int(status.st_mode & 07777), 0600);
            // One copy per board, never written over.
            QVERIFY(!copy.write("board.bin", "x").empty());
            QCOMPARE(contentsOf(path), QByteArray("\x01\xff\x00", 3));
        }
        // Leaving the block destroys the PrivateCopy, which removes the file and also the folder
        // made for it.
        QVERIFY(!QFileInfo::exists(QString::fromStdString(path)));
        QVERIFY(!QFileInfo::exists(QString::fromStdString(folder)));
    }

    void theBoardsCopyHoldsItsNumberAndNamesBothHashes()
    {
        // Four bytes of code and twelve erased ones, 16 in all. The offset and the bound used
        // below refer to this layout.
        const QByteArray image = QByteArray("code") + QByteArray(12, '\xff');
        const QString templatePath = m_folder.filePath(QStringLiteral("board-2.4.bin"));
        QFile file(templatePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(image);
        file.close();
        Numbering numbering = counter(1, 999999, 1);
        numbering.offset = 4;
        serialnumber::PrivateCopy copy(QFile::encodeName(m_folder.path()).toStdString());
        std::string templateSha;
        // 4711 in six digits is "004711" and goes to bytes 4 to 9, which leaves six of the twelve
        // erased bytes. The -1 sets no bound on the image size.
        const serialnumber::BoardCopy board = serialnumber::makeBoardCopy(QFile::encodeName(templatePath).toStdString(),
                                                                          -1, numbering, 4711, copy, templateSha);
        QCOMPARE(QString::fromStdString(board.problem), QString());
        // The copy keeps the template's file name. "/board-2.4.bin" has 14 characters, so it has
        // to be found 14 from the end.
        QVERIFY(board.path.rfind("/board-2.4.bin") == board.path.size() - 14);
        const QByteArray written = contentsOf(board.path);
        QCOMPARE(written, QByteArray("code004711") + QByteArray(6, '\xff'));
        // The two hashes must differ in what they cover: this one is of the bytes with the number
        // in them, the next of the template as read.
        QCOMPARE(QByteArray::fromStdString(board.writtenSha256),
                 QCryptographicHash::hash(written, QCryptographicHash::Sha256).toHex());
        QCOMPARE(QByteArray::fromStdString(templateSha), QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex());
        QCOMPARE(contentsOf(QFile::encodeName(templatePath).toStdString()), image); // the template untouched

        // Over code, or larger than the bound: no copy.
        numbering.offset = 0;
        serialnumber::PrivateCopy refused(QFile::encodeName(m_folder.path()).toStdString());
        const serialnumber::BoardCopy overCode = serialnumber::makeBoardCopy(
            QFile::encodeName(templatePath).toStdString(), -1, numbering, 1, refused, templateSha);
        QVERIFY2(QString::fromStdString(overCode.problem).contains("not erased"), overCode.problem.c_str());
        QVERIFY(overCode.path.empty());
        // The image has 16 bytes, one more than the bound of 15.
        const serialnumber::BoardCopy tooLarge = serialnumber::makeBoardCopy(
            QFile::encodeName(templatePath).toStdString(), 15, numbering, 1, refused, templateSha);
        QVERIFY2(QString::fromStdString(tooLarge.problem).contains("larger"), tooLarge.problem.c_str());
    }
};

QTEST_GUILESS_MAIN(TestSerialLedger)
#include "test_serialledger.moc"
