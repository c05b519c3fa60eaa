/*
 * Swaps the variable for the whole process, and back on destruction.
 */
#include "environmentguard.h"

#include <QtGlobal>

EnvironmentGuard::EnvironmentGuard(const char *name, const QByteArray &value)
    : m_name(name)
    , m_wasSet(qEnvironmentVariableIsSet(name))
    , m_earlierValue(qgetenv(name))
{
    qputenv(name, value);
}

EnvironmentGuard::~EnvironmentGuard()
{
    // qgetenv gives an empty value for both unset and empty.
    if (m_wasSet)
        qputenv(m_name.constData(), m_earlierValue);
    else
        qunsetenv(m_name.constData());
}
