/*
 * Words the messages shown around a write: the reminder before it, the refusals that stop it and
 * the failures to start it. Each function only builds and returns a string from its arguments, and
 * showing it is left to the caller. Paths are put into native form here, so callers pass them as
 * they are. Button names come from the captions, so a notice and the button it points to cannot
 * drift apart.
 */
#include "notices.h"

#include "captions.h"
#include "firmwarelimit.h"

#include <QCoreApplication>
#include <QDir>

namespace flashjob {

QString powerCycleNotice(bool showProgress)
{
    const QString notice = QCoreApplication::translate("Notices",
                                                       "Once the programming is ready, please powercycle the unit");
    // With progress off the result is one string, the reminder, "\r", then "No info is shown!";
    // the two parts are translated separately.
    return showProgress ? notice : notice + QLatin1Char('\r') + QCoreApplication::translate("Notices", "No info is shown!");
}

QString openCancelledNotice()
{
    return QCoreApplication::translate("Notices", "Open file was cancelled");
}

QString toolNotFoundNotice(const QString &toolName, const QStringList &searchedDirectories)
{
    // Each folder and the command on a line of their own: a message box wraps long lines at a "/".
    QStringList lines{searchedDirectories.isEmpty()
                          ? QCoreApplication::translate("Notices", "%1 could not be started: it was not found on PATH.")
                                .arg(toolName)
                          : QCoreApplication::translate("Notices",
                                                        "%1 could not be started: it was not found on PATH, nor in:")
                                .arg(toolName)};
    // With no folders searched this adds nothing, which is why the opening line above has a form
    // without "nor in:".
    for (const QString &directory : searchedDirectories)
        lines << QDir::toNativeSeparators(directory);
    // The empty string becomes a blank line once joined. For one folder the notice has five lines:
    // the opening, the folder, the blank, "Install it with:" and the command, which stays
    // untranslated because it is to be typed as it stands.
    lines << QString() << QCoreApplication::translate("Notices", "Install it with:")
          << QStringLiteral("sudo apt install %1").arg(toolName);
    return lines.join(QLatin1Char('\n'));
}

QString emptyFirmwareNotice(const QString &firmwarePath)
{
    // Both values go into one arg() call, which replaces the markers in a single pass: a path that
    // itself contains "%2" is shown unchanged.
    return QCoreApplication::translate("Notices",
                                       "The firmware file %1 is empty. Nothing was written: stm32flash would erase "
                                       "the chip and report success. Choose the right file with %2.")
        .arg(QDir::toNativeSeparators(firmwarePath), selectFileCaption());
}

QString releasedFirmwareNotice(const QString &firmwarePath, const QString &releasedPath)
{
    // The order is the reverse of the parameters: %1 is the released file, %2 the chosen one.
    return QCoreApplication::translate("Notices",
                                       "Nothing was written: this station writes only its released firmware, %1, and "
                                       "%2 is another file, or its bytes have changed since the release.")
        .arg(QDir::toNativeSeparators(releasedPath), QDir::toNativeSeparators(firmwarePath));
}

QString tooLargeFirmwareNotice(const QString &firmwarePath)
{
    // The limit is shown in whole MiB, as the integer division drops any remainder.
    return QCoreApplication::translate("Notices",
                                       "The firmware file %1 is larger than the flash of any chip, even written out "
                                       "as Intel HEX (%2 MiB at most). Nothing was written. Choose the right file "
                                       "with %3.")
        .arg(QDir::toNativeSeparators(firmwarePath))
        .arg(relay::protocol::largestFirmware / (1024 * 1024))
        .arg(selectFileCaption());
}

QString irregularFirmwareNotice(const QString &firmwarePath, const QString &kindWords)
{
    // kindWords brings its own article, as in "leads to a folder, not to a file", so it is put in
    // without one.
    return QCoreApplication::translate("Notices",
                                       "The firmware path %1 leads to %2, not to a file. Nothing was written: "
                                       "stm32flash would take it for an empty image and erase the chip, or wait for "
                                       "ever. Choose a firmware file with %3.")
        .arg(QDir::toNativeSeparators(firmwarePath), kindWords, selectFileCaption());
}

QString processNotStartedNotice(const QString &program, const QString &reason)
{
    return QCoreApplication::translate("Notices", "%1 could not be started: %2")
        .arg(QDir::toNativeSeparators(program), reason);
}

} // namespace flashjob
