/*
 * Asks the user what must be settled before another run and, on a yes, emits the arguments for it;
 * it starts nothing itself. A repeated write passes the firmware check, then a question if the
 * file has changed, then the power-cycle reminder, all sharing one notice pointer; the read
 * protection question has its own. Each pointer is set while its box is open, so a second request
 * brings that box forward. The run model is asked again when an answer comes, since its state may
 * have changed meanwhile.
 */
#include "againquestions.h"

#include "consolecaptions.h"
#include "consolelog.h"
#include "firmwarefingerprint.h"
#include "notices.h"
#include "questionbox.h"
#include "runmodel.h"
#include "windowplacement.h"

#include <QCoreApplication>
#include <QFileInfo>

AgainQuestions::AgainQuestions(console::RunModel *run, QWidget *window)
    : QObject(window)
    , m_run(run)
    , m_window(window)
{
}

void AgainQuestions::writeAgain()
{
    if (!m_run->mayStartAgain())
        return;
    if (m_againNotice) {
        bringForward(m_againNotice);
        return;
    }
    const console::RunModel::FirmwareCheck check = m_run->checkFirmwareAgain();
    // A refusal takes precedence over a changed digest; its notice has only an Ok and leads to no
    // run.
    if (!check.refusal.isEmpty())
        showAgainNotice(check.refusal, false);
    else if (check.changedSha256)
        askAboutChangedFirmware(*check.changedSha256);
    else
        // The reminder the main window gives before a write. Cancel is there as well: a key pressed
        // by mistake should not start a write.
        showAgainNotice(flashjob::powerCycleNotice(true), true);
}

void AgainQuestions::askAboutChangedFirmware(const QString &currentSha256)
{
    // The three texts go into one arg() call, which fills all places in a single pass: a "%2"
    // within the file name stays as it is.
    const QString text =
        QCoreApplication::translate("ConsoleWindow",
                                    "%1 has changed since the last run.\n\nLast run wrote: SHA-256 %2\nThe file now: "
                                    "SHA-256 %3\n\nWrite the new file to the next board?")
            .arg(QFileInfo(m_run->firmwarePath()).fileName(),
                 console::shortFingerprint(m_run->writtenSha256().value_or(QString())),
                 console::shortFingerprint(currentSha256));
    const QuestionBox question{QMessageBox::Warning, QStringLiteral("changedFirmwareQuestion"), text,
                               QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
                               QCoreApplication::translate("ConsoleWindow", "Write the new file")};
    m_againNotice = openQuestion(m_window, question, this, [this](QMessageBox::StandardButton answer) {
        // Cleared before the reminder opens, as showAgainNotice() stores its own box in the same
        // pointer; clearing it afterwards would lose that box.
        m_againNotice = nullptr;
        if (answer == QMessageBox::Ok && m_run->mayStartAgain())
            showAgainNotice(flashjob::powerCycleNotice(true), true);
    });
}

void AgainQuestions::removeProtection()
{
    if (!m_run->mayStartAgain() || !m_run->readProtected())
        return;
    if (m_protectionQuestion) {
        bringForward(m_protectionQuestion);
        return;
    }
    // Worked out once and captured by value, so that the run confirmed has the same arguments as
    // the question showed.
    const QStringList arguments = console::removeProtectionArguments(m_run->arguments());
    const QString text =
        QCoreApplication::translate("ConsoleWindow",
                                    "Remove the read protection of the chip on %1?\n\nThis erases the whole chip: all "
                                    "of its flash, whatever it holds. The firmware can be written again "
                                    "afterwards.\n\nIt runs:\n%2")
            .arg(m_run->port(), console::printableCommandLine(m_run->program(), arguments));
    const QuestionBox question{QMessageBox::Warning, QStringLiteral("protectionQuestion"), text,
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No, {}};
    m_protectionQuestion = openQuestion(m_window, question, this, [this, arguments](QMessageBox::StandardButton answer) {
        m_protectionQuestion = nullptr;
        if (answer == QMessageBox::Yes && m_run->mayStartAgain())
            emit runConfirmed(arguments);
    });
}

void AgainQuestions::showAgainNotice(const QString &text, bool reminder)
{
    const QuestionBox question{QMessageBox::NoIcon, QStringLiteral("notice"), text,
                               reminder ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, QMessageBox::Ok, {}};
    m_againNotice = openQuestion(m_window, question, this, [this, reminder](QMessageBox::StandardButton answer) {
        m_againNotice = nullptr;
        if (reminder && answer == QMessageBox::Ok && m_run->mayStartAgain())
            emit runConfirmed({});
    });
}

void AgainQuestions::dropAgainNotice()
{
    if (!m_againNotice)
        return;
    // Disconnected before it is closed, so that the close cannot come back to this object as an
    // answer; the pointer is therefore cleared here.
    m_againNotice->disconnect(this);
    m_againNotice->close();
    m_againNotice = nullptr;
}
