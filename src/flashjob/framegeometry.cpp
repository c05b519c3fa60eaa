/*
 * Writes a frame as four comma-separated integers and reads it back.
 */
#include "framegeometry.h"

#include <QStringList>

namespace flashjob {

QString formatGeometry(const QRect &frame)
{
    return QStringLiteral("%1,%2,%3,%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
}

QRect parseGeometry(const QString &text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return {};
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    // Only the form was checked: "-5,10,800,600" is a valid frame left of the origin, while
    // "0,0,0,0" parses to a rectangle that isValid() rejects.
    return QRect(values[0], values[1], values[2], values[3]);
}

} // namespace flashjob
