#pragma once

#include <QByteArray>

// Sets an environment variable for as long as the guard lives. The earlier value, or its absence,
// comes back when the guard goes, also when a failed check leaves the test function early.
class EnvironmentGuard
{
public:
    EnvironmentGuard(const char *name, const QByteArray &value);
    ~EnvironmentGuard();
    EnvironmentGuard(const EnvironmentGuard &) = delete;
    EnvironmentGuard &operator=(const EnvironmentGuard &) = delete;

private:
    QByteArray m_name;
    bool m_wasSet;
    QByteArray m_earlierValue;
};
