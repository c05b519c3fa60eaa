#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// An executable script in a temporary folder that stands in for a program: each run records the
// arguments it received, so a test can see exactly what was started, and that nothing else ran.
class FakeTool
{
public:
    explicit FakeTool(const QString &fileName);

    bool isValid() const;
    QString directory() const;
    QString path() const;
    bool hasRun() const;
    int runCount() const;

    // The arguments of the latest run, once it has run; waits up to timeoutMs.
    QStringList waitForArguments(int timeoutMs = 5000) const;

private:
    QString recordPath() const;
    QString runsPath() const;

    QTemporaryDir m_directory;
    QString m_path;
};
