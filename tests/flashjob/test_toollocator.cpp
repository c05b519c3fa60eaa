/*
 * Checks where the lookup searches for the tool and what it accepts. Apart from the check of
 * toolDirectories itself, each test fills temporary folders, asks locateTool for a path and
 * compares the answer, an empty string meaning not found. PATH goes in as a string argument, so
 * the process's own is left alone. The working folder belongs to the whole process, so a test that
 * changes it puts it back before comparing.
 */
#include "toollocator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Powers of two, so that a row can name several places at once: BesideExecutable | OnPath is 6.
// Zero stands for no place.
enum Place { WorkingFolder = 1, BesideExecutable = 2, OnPath = 4 };

void putTool(const QString &directory, QFileDevice::Permissions permissions)
{
    QFile tool(QDir(directory).filePath(flashjob::toolName()));
    QVERIFY(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/sh\n");
    tool.close();
    QVERIFY(tool.setPermissions(permissions));
}

} // namespace

class TestToolLocator : public QObject
{
    Q_OBJECT
private slots:
    void findsTool_data();
    void findsTool();
    void skipsWhatCannotRun();
    void searchesTheExecutablesFolder();
    void ignoresRelativePathEntries();
};

void TestToolLocator::findsTool_data()
{
    // places is the set of folders that get a runnable file; found is the one whose file must be
    // returned, or 0 for none.
    QTest::addColumn<int>("places");
    QTest::addColumn<int>("found");
    QTest::newRow("beside the executable") << int(BesideExecutable) << int(BesideExecutable);
    QTest::newRow("on PATH") << int(OnPath) << int(OnPath);
    QTest::newRow("nowhere") << 0 << 0;
    QTest::newRow("executable's folder before PATH") << (BesideExecutable | OnPath) << int(BesideExecutable);
    // Started from a terminal in a cloned project, the working folder may hold any file of that name.
    QTest::newRow("in the working folder: never") << int(WorkingFolder) << 0;
    QTest::newRow("working folder, then PATH: PATH's") << (WorkingFolder | OnPath) << int(OnPath);
    QTest::newRow("working folder, then executable's: executable's")
        << (WorkingFolder | BesideExecutable) << int(BesideExecutable);
}

// PATH holds the ways a shell spells the working folder too: ".", an empty entry, a trailing colon.
void TestToolLocator::findsTool()
{
    QFETCH(int, places);
    QFETCH(int, found);
    QTemporaryDir working, executable, pathEntry;
    const QList<QPair<Place, QTemporaryDir *>> folders{
        {WorkingFolder, &working}, {BesideExecutable, &executable}, {OnPath, &pathEntry}};
    QString expected;
    for (const auto &[place, folder] : folders) {
        if (places & place)
            putTool(folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (found == place)
            expected = QDir(folder->path()).filePath(flashjob::toolName());
    }
    const QChar separator = QDir::listSeparator();
    // With /tmp/p as the PATH folder this gives .::/nonexistent-quellart:/tmp/p: on Linux, so the
    // real entry comes after three that must yield nothing.
    const QString searchPath = QStringLiteral(".") + separator + separator + QStringLiteral("/nonexistent-quellart")
                             + separator + pathEntry.path() + separator;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(working.path()));
    const QString located =
        flashjob::locateTool(flashjob::toolName(), flashjob::toolDirectories(executable.path()), searchPath);
    // Restored before the comparison: a failed QCOMPARE returns at once and would leave the
    // process in a folder about to be deleted.
    QDir::setCurrent(previous);
    QCOMPARE(located, expected);
}

void TestToolLocator::skipsWhatCannotRun()
{
    QTemporaryDir executable, pathEntry;
    // A folder usually has its execute bits set, so those bits alone would not rule it out.
    QVERIFY(QDir(executable.path()).mkdir(flashjob::toolName()));
    putTool(pathEntry.path(), QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(flashjob::locateTool(flashjob::toolName(), flashjob::toolDirectories(executable.path()), pathEntry.path()),
             QString());
    // An entry that cannot run must be passed over without ending the search, so the runnable file
    // later on PATH is still found.
    QTemporaryDir runnable;
    putTool(runnable.path(), QFile::ReadOwner | QFile::ExeOwner);
    QCOMPARE(flashjob::locateTool(flashjob::toolName(), flashjob::toolDirectories(executable.path()),
                                  pathEntry.path() + QDir::listSeparator() + runnable.path()),
             QDir(runnable.path()).filePath(flashjob::toolName()));
}

void TestToolLocator::searchesTheExecutablesFolder()
{
    QCOMPARE(flashjob::toolDirectories(QStringLiteral("/opt/quellart/")), QStringList{QStringLiteral("/opt/quellart")});
}

void TestToolLocator::ignoresRelativePathEntries()
{
    // Relative entries would resolve against the working folder, which is not a place we search.
    QTemporaryDir current;
    putTool(current.path(), QFile::ReadOwner | QFile::ExeOwner);
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(current.path()));
    // No folders are given and PATH holds just "." and two empty entries, so the runnable file in
    // the current folder could be reached through those alone.
    const QString found = flashjob::locateTool(flashjob::toolName(), {},
                                               QStringLiteral(".") + QDir::listSeparator() + QDir::listSeparator());
    QDir::setCurrent(previous);
    QCOMPARE(found, QString());
}

QTEST_GUILESS_MAIN(TestToolLocator)
#include "test_toollocator.moc"
