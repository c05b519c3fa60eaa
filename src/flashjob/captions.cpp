#include "captions.h"

namespace flashjob {

QString selectFileCaption()
{
    return QStringLiteral("Select File");
}

QString writeCaption()
{
    return QStringLiteral("Write STM");
}

} // namespace flashjob
