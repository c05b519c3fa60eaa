/*
 * Looks each caption up when called, so it follows the translator installed at that moment.
 */
#include "captions.h"

#include <QCoreApplication>

namespace flashjob {

QString selectFileCaption()
{
    return QCoreApplication::translate("Captions", "Select File");
}

QString writeCaption()
{
    return QCoreApplication::translate("Captions", "Write STM");
}

} // namespace flashjob
