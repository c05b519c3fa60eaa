#include "notices.h"

#include "captions.h"

#include <QDir>

namespace flashjob {

QString powerCycleNotice(bool showProgress)
{
    const QString notice = QStringLiteral("Once the programming is ready, please powercycle the unit");
    return showProgress ? notice : notice + QLatin1Char('\r') + QStringLiteral("No info is shown!");
}

QString openCancelledNotice()
{
    return QStringLiteral("Open file was cancelled");
}

QString toolNotFoundNotice(const QString &toolName, const QStringList &searchedDirectories)
{
    QStringList directories;
    for (const QString &directory : searchedDirectories)
        directories << QDir::toNativeSeparators(directory);
    const QString inDirectories =
        directories.isEmpty() ? QString() : QStringLiteral("in ") + directories.join(QStringLiteral(", ")) + QStringLiteral(" or ");
    return QStringLiteral("%1 could not be started: it was not found %2on PATH.").arg(toolName, inDirectories);
}

QString emptyFirmwareNotice(const QString &firmwarePath)
{
    return QStringLiteral("The firmware file %1 is empty. Nothing was written: stm32flash would erase the chip and "
                          "report success. Choose the right file with %2.")
        .arg(QDir::toNativeSeparators(firmwarePath), selectFileCaption());
}

QString irregularFirmwareNotice(const QString &firmwarePath, const QString &kindWords)
{
    return QStringLiteral("The firmware path %1 leads to %2, not to a file. Nothing was written: stm32flash would "
                          "take it for an empty image and erase the chip, or wait for ever. Choose a firmware file "
                          "with %3.")
        .arg(QDir::toNativeSeparators(firmwarePath), kindWords, selectFileCaption());
}

QString processNotStartedNotice(const QString &program, const QString &reason)
{
    return QStringLiteral("%1 could not be started: %2").arg(QDir::toNativeSeparators(program), reason);
}

} // namespace flashjob
