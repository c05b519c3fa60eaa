#pragma once

#include <QRect>
#include <QString>

namespace flashjob {

// A window's frame as text, "x,y,width,height", the way the main window tells a console where it is
// and the consoles tell each other theirs.
QString formatGeometry(const QRect &frame);

// The rectangle such a text gives; an invalid rectangle for anything else.
QRect parseGeometry(const QString &text);

} // namespace flashjob
