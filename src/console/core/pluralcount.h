#pragma once

#include <QtGlobal>

#include <algorithm>
#include <limits>

namespace console {

// The count that picks a translated text's plural form: Qt takes an int, and any count beyond its
// range takes the form of a large number.
inline int pluralCount(qint64 count)
{
    return int(std::clamp<qint64>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace console
