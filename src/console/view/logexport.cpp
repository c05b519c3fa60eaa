/*
 * Builds a plain-text log of the run from the run model, the output pane and the verdict panel,
 * and hands it to the clipboard or to a file. Both ways go through text(), which reads the three
 * sources afresh at each call. Saving has two steps: save() opens a dialog and returns, and
 * saveTo() runs once a file is chosen.
 */
#include "logexport.h"

#include "consolelog.h"
#include "outputpane.h"
#include "questionbox.h"
#include "runmodel.h"
#include "toolparams.h"
#include "verdictpanel.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

LogExport::LogExport(const console::RunModel *run, const OutputPane *output, const VerdictPanel *verdict,
                     QWidget *window)
    : QObject(window)
    , m_run(run)
    , m_output(output)
    , m_verdict(verdict)
    , m_window(window)
{
}

QString LogExport::text() const
{
    console::ConsoleLog log;
    log.program = m_run->program();
    log.arguments = m_run->runArguments();
    log.firmwarePath = flashjob::firmwareArgument(log.arguments);
    if (!log.firmwarePath.isEmpty()) {
        // Named by the fingerprint the relay read as the tool started, the one its line in the bench
        // log gives, whatever a rebuild since has made of the file.
        log.firmwareSha256 = m_run->runSha256();
        // Gone means neither a fingerprint nor a file: where the run gave a fingerprint, a file
        // deleted since does not count as gone.
        log.firmwareGone = !log.firmwareSha256 && !QFileInfo::exists(log.firmwarePath);
    }
    log.output = m_output->shownOutput();
    // Before the run has ended the verdict fields stay empty, so a log copied midway holds the
    // output so far.
    if (m_run->hasEnded()) {
        log.verdictHeading = m_verdict->heading();
        log.verdictDetail = m_verdict->detail();
        if (!m_verdict->command().isEmpty())
            log.verdictDetail += u'\n' + m_verdict->command();
    }
    return console::consoleLogText(log);
}

void LogExport::copy() const
{
    QGuiApplication::clipboard()->setText(text());
}

void LogExport::save()
{
    // Only the last part of the port's path goes in, as its slashes would read as folders:
    // /dev/ttyUSB0 gives stm32flash-ttyUSB0-20250131-140509.log.
    const QString suggested = QStringLiteral("stm32flash-%1-%2.log")
                                  .arg(QFileInfo(m_run->port()).fileName(),
                                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    auto *dialog = new QFileDialog(m_window, QCoreApplication::translate("ConsoleWindow", "Save log"), suggested,
                                   QCoreApplication::translate("ConsoleWindow", "Text files (*.log *.txt);;All files (*)"));
    dialog->setObjectName(QStringLiteral("saveLogDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Cancelling emits no fileSelected, so nothing is written. The text is taken when the file is
    // chosen, with any output that came while the dialog was open.
    connect(dialog, &QFileDialog::fileSelected, this, &LogExport::saveTo);
    dialog->open();
}

void LogExport::saveTo(const QString &path)
{
    QSaveFile file(path);
    const QByteArray bytes = text().toUtf8();
    // QSaveFile puts the new file in place at commit() only: after a failed open or a short write,
    // a file already at that path keeps its old content.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return;
    openQuestion(m_window, {QMessageBox::Warning, QStringLiteral("notice"),
                            QCoreApplication::translate("ConsoleWindow", "The log could not be saved to %1: %2")
                                .arg(path, file.errorString()),
                            QMessageBox::Ok, QMessageBox::Ok, {}});
}
