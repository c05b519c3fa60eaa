/*
 * Tests which stored run records are chosen for removal, by age and then by total size, and which
 * number the next record gets. QtTest calls each _data function first, then runs the test of the
 * same name once per row of its table. Rows give ages in days, which the test turns into times
 * against a fixed clock, so no files are touched and the result does not depend on the day of the
 * run.
 */
#include "retention.h"

#include <QList>
#include <QStringList>
#include <QTest>

#include <algorithm>

namespace {

constexpr long long day = 24 * 60 * 60;
constexpr long long now = 1800000000;

struct Record
{
    const char *name;
    // Negative for a record dated after now.
    long long daysOld;
    long long bytes;
};

} // namespace

// Must stand outside any namespace. It lets addColumn and QFETCH carry the list through QtTest's
// table.
Q_DECLARE_METATYPE(QList<Record>)

class TestRetention : public QObject
{
    Q_OBJECT
private slots:
    void removesByAgeThenBySize_data();
    void removesByAgeThenBySize();
    void numbersGoOnFromTheHighest_data();
    void numbersGoOnFromTheHighest();
};

void TestRetention::removesByAgeThenBySize_data()
{
    QTest::addColumn<QList<Record>>("records");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QStringList>("removed");

    // Limits of the table: 30 days, 1000 bytes.
    const char *a = "run-000000001-20261101-080000.log";
    const char *b = "run-000000002-20261101-090000.log";
    const char *c = "run-000000003-20261101-100000.log";
    const char *d = "run-000000004-20261101-110000.log";
    const char *dated = "20260101-080000-1.log"; // named by its start time, as earlier versions did
    QTest::newRow("young and small: all stay") << QList<Record>{{a, 1, 100}, {b, 0, 100}, {c, 0, 1}} << c
                                               << QStringList();
    // The limit itself is still allowed: 31 days is over 30 and goes, exactly 30 days stays.
    QTest::newRow("past the age") << QList<Record>{{a, 31, 100}, {b, 30, 100}, {c, 0, 1}} << c
                                  << QStringList{a};
    // A negative age must not be taken for a huge one.
    QTest::newRow("a day ahead is young") << QList<Record>{{a, -1, 100}, {c, 0, 1}} << c << QStringList();
    // The sum is 1501. Without a it is 1001, still one byte over, so b goes too and 501 bytes are
    // left. c is the oldest by time but has a higher number, so it stays.
    QTest::newRow("past the size: oldest first, by number, not by time")
        << QList<Record>{{b, 0, 500}, {a, 2, 500}, {c, 5, 500}, {d, 0, 1}} << d << QStringList{a, b};
    QTest::newRow("exactly the size stays") << QList<Record>{{a, 0, 500}, {b, 0, 499}, {c, 0, 1}} << c
                                            << QStringList();
    QTest::newRow("equal sizes") << QList<Record>{{a, 0, 300}, {b, 0, 300}, {c, 0, 300}, {d, 0, 300}} << d
                                 << QStringList{a};
    // a goes for its 40 days. The other three still sum to 1301, so b goes as well, which leaves
    // 601.
    QTest::newRow("both limits: the old go, then the large")
        << QList<Record>{{a, 40, 900}, {b, 1, 700}, {c, 0, 600}, {d, 0, 1}} << d << QStringList{a, b};
    // Only names of the exact form are records: nothing else is removed, by age or by size.
    QTest::newRow("named by start time: never removed")
        << QList<Record>{{a, 0, 600}, {dated, 99, 600}, {c, 0, 1}} << c << QStringList{};
    // Of the names that are 99 days old only b has the exact form, so only b goes. The others have
    // an added ending, eight digits for nine, a short time, a letter in the date or an underscore,
    // or are named quite differently.
    QTest::newRow("near names: never removed")
        << QList<Record>{{"run-000000001-20261101-080000.log.bak", 99, 10}, {"run-00000001-20261101-080000.log", 99, 10},
                         {"run-000000001-20261101-0800.log", 99, 10}, {"run-000000001-2026110x-080000.log", 99, 10},
                         {"notes.log", 99, 10}, {"run-000000002_20261101-080000.log", 99, 10}, {b, 99, 10}, {c, 0, 1}}
        << c << QStringList{b};
    // Removing a still leaves 5000 bytes: the sum may stay over the limit rather than cost the
    // opened record.
    QTest::newRow("the opened record stays, however large")
        << QList<Record>{{a, 0, 10}, {b, 0, 5000}} << b << QStringList{a};
    QTest::newRow("the opened record stays, however old") << QList<Record>{{a, 99, 10}, {b, 99, 10}} << b
                                                          << QStringList{a};
    QTest::newRow("no records") << QList<Record>{} << QString() << QStringList();
}

void TestRetention::removesByAgeThenBySize()
{
    QFETCH(QList<Record>, records);
    QFETCH(QString, opened);
    QFETCH(QStringList, removed);
    std::vector<runlog::StoredRecord> stored;
    for (const Record &record : std::as_const(records))
        stored.push_back({record.name, now - record.daysOld * day, record.bytes});
    const runlog::RecordLimits limits{30 * day, 1000};
    QStringList gone;
    for (const std::string &name : runlog::recordsToRemove(stored, now, opened.toStdString(), limits))
        gone << QString::fromStdString(name);
    // The order in which the names are returned is not part of this check. QFETCH made a local
    // copy of the expected list, so sorting it leaves the table as it is.
    std::sort(gone.begin(), gone.end());
    std::sort(removed.begin(), removed.end());
    QCOMPARE(gone, removed);
}

void TestRetention::numbersGoOnFromTheHighest_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<qulonglong>("next");
    QTest::newRow("none") << QStringList() << 1ULL;
    QTest::newRow("named by start time only") << QStringList{"20260101-080000-1.log"} << 1ULL;
    // The number counts, not the date: 7 carries the later date, yet the next is 41 + 1.
    QTest::newRow("numbered, in any order")
        << QStringList{"run-000000007-20990101-000000.log", "run-000000041-20200101-000000.log", "20260101-080000-1.log"}
        << 42ULL;
    QTest::newRow("too few digits is no number") << QStringList{"run-12-20260101-000000.log"} << 1ULL;
    // Nine digits are the least, not the most, so counting goes on when they run out.
    QTest::newRow("past nine digits") << QStringList{"run-1000000000-20260101-000000.log"} << 1000000001ULL;
    QTest::newRow("a longer name is no record") << QStringList{"run-000000041-20200101-000000.log.old"} << 1ULL;
}

void TestRetention::numbersGoOnFromTheHighest()
{
    QFETCH(QStringList, names);
    QFETCH(qulonglong, next);
    std::vector<std::string> stored;
    for (const QString &name : std::as_const(names))
        stored.push_back(name.toStdString());
    QCOMPARE(qulonglong(runlog::nextRecordNumber(stored)), next);
    // A new name must be recognised as a record, or later runs would neither count its number nor
    // remove it. The row past nine digits tries this with ten.
    QVERIFY(runlog::isRecordName(runlog::recordName(next, "20261216-182005")));
}

QTEST_APPLESS_MAIN(TestRetention)
#include "test_retention.moc"
