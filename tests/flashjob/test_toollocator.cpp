#include "toollocator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

enum Place { Startup = 1, BesideExecutable = 2, OnPath = 4 };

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
    void searchesEachFolderOnce();
    void ignoresRelativePathEntries();
};

void TestToolLocator::findsTool_data()
{
    QTest::addColumn<int>("places");
    QTest::addColumn<int>("found");
    QTest::newRow("start-up folder") << int(Startup) << int(Startup);
    QTest::newRow("beside the executable") << int(BesideExecutable) << int(BesideExecutable);
    QTest::newRow("on PATH") << int(OnPath) << int(OnPath);
    QTest::newRow("nowhere") << 0 << 0;
    QTest::newRow("start-up folder first") << (Startup | BesideExecutable | OnPath) << int(Startup);
    QTest::newRow("executable's folder before PATH") << (BesideExecutable | OnPath) << int(BesideExecutable);
}

void TestToolLocator::findsTool()
{
    QFETCH(int, places);
    QFETCH(int, found);
    QTemporaryDir startup, executable, pathEntry;
    const QList<QPair<Place, QTemporaryDir *>> folders{
        {Startup, &startup}, {BesideExecutable, &executable}, {OnPath, &pathEntry}};
    QString expected;
    for (const auto &[place, folder] : folders) {
        if (places & place)
            putTool(folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (found == place)
            expected = QDir(folder->path()).filePath(flashjob::toolName());
    }
    const QString searchPath = QStringLiteral("/nonexistent-quellart") + QDir::listSeparator() + pathEntry.path();
    QCOMPARE(flashjob::locateTool(flashjob::toolName(),
                                  flashjob::toolDirectories(startup.path(), executable.path()), searchPath),
             expected);
}

void TestToolLocator::skipsWhatCannotRun()
{
    QTemporaryDir startup, executable, pathEntry;
    putTool(startup.path(), QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(QDir(executable.path()).mkdir(flashjob::toolName()));
    putTool(pathEntry.path(), QFile::ReadOwner | QFile::ExeOwner);
    QCOMPARE(flashjob::locateTool(flashjob::toolName(),
                                  flashjob::toolDirectories(startup.path(), executable.path()), pathEntry.path()),
             QDir(pathEntry.path()).filePath(flashjob::toolName()));
}

void TestToolLocator::searchesEachFolderOnce()
{
    QCOMPARE(flashjob::toolDirectories(QStringLiteral("/opt/quellart/"), QStringLiteral("/opt/quellart")),
             QStringList{QStringLiteral("/opt/quellart")});
    QCOMPARE(flashjob::toolDirectories(QStringLiteral("/home/u/fw"), QStringLiteral("/opt/quellart")),
             (QStringList{QStringLiteral("/home/u/fw"), QStringLiteral("/opt/quellart")}));
}

void TestToolLocator::ignoresRelativePathEntries()
{
    // Relative entries would resolve against the current directory, which is not a place we search.
    QTemporaryDir current;
    putTool(current.path(), QFile::ReadOwner | QFile::ExeOwner);
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(current.path()));
    const QString found = flashjob::locateTool(flashjob::toolName(), {},
                                               QStringLiteral(".") + QDir::listSeparator() + QDir::listSeparator());
    QDir::setCurrent(previous);
    QCOMPARE(found, QString());
}

QTEST_GUILESS_MAIN(TestToolLocator)
#include "test_toollocator.moc"
