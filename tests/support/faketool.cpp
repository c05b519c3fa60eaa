#include "faketool.h"

#include "shellscript.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

FakeTool::FakeTool(const QString &fileName)
    : m_path(m_directory.filePath(fileName))
{
    // Only shell built-ins and absolute paths: the test may have emptied PATH. The record is renamed
    // into place so that a reader never sees half of it.
    writeShellScript(m_path, QStringLiteral("printf '%s\\0' \"$@\" > \"%1.tmp\"\n"
                                            "/bin/mv \"%1.tmp\" \"%1\"\n"
                                            "printf x >> \"%2\"\n")
                                 .arg(recordPath(), runsPath())
                                 .toUtf8());
}

bool FakeTool::isValid() const
{
    return m_directory.isValid() && QFileInfo(m_path).isExecutable();
}

QString FakeTool::directory() const
{
    return m_directory.path();
}

QString FakeTool::path() const
{
    return m_path;
}

bool FakeTool::hasRun() const
{
    return QFile::exists(recordPath());
}

int FakeTool::runCount() const
{
    return int(QFileInfo(runsPath()).size());
}

QStringList FakeTool::waitForArguments(int timeoutMs) const
{
    if (!QTest::qWaitFor([this] { return hasRun(); }, timeoutMs))
        return {QStringLiteral("<the fake tool did not run>")};
    QFile record(recordPath());
    if (!record.open(QIODevice::ReadOnly))
        return {QStringLiteral("<the fake tool's record cannot be read>")};
    QStringList arguments = QString::fromUtf8(record.readAll()).split(QChar(0));
    arguments.removeLast(); // every argument ends with a NUL, so the split leaves one empty piece
    return arguments;
}

QString FakeTool::recordPath() const
{
    return m_path + QStringLiteral(".args");
}

QString FakeTool::runsPath() const
{
    return m_path + QStringLiteral(".runs");
}
