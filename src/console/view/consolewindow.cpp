#include "consolewindow.h"

#include "againquestions.h"
#include "automaticrow.h"
#include "automaticwrite.h"
#include "commandline.h"
#include "consolebuttons.h"
#include "consolecaptions.h"
#include "consolelook.h"
#include "consoletext.h"
#include "consoletitle.h"
#include "fixedfont.h"
#include "historypane.h"
#include "lastlineinview.h"
#include "logexport.h"
#include "notices.h"
#include "outputpane.h"
#include "progressview.h"
#include "raiselistener.h"
#include "portevents.h"
#include "portfacts.h"
#include "deliveryline.h"
#include "recordline.h"
#include "relayconnection.h"
#include "runmodel.h"
#include "runverdict.h"
#include "scanfield.h"
#include "toolparams.h"
#include "verdictarea.h"
#include "verdictpanel.h"
#include "writeplan.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>


ConsoleWindow::ConsoleWindow(const QString &program, const QStringList &arguments, int relaySocket, QWidget *parent)
    : QWidget(parent)
    , m_run(new console::RunModel(program, arguments, this))
    , m_relay(new console::RelayConnection(relaySocket, this))
    , m_automatic(new console::AutomaticWrite(flashjob::portArguments(arguments).value(0), this))
    , m_commandLine(new CommandLine(program, consoleFixedFont(), this))
    , m_output(new OutputPane(consoleFixedFont(), this))
    , m_progress(new ProgressView(this))
    , m_verdict(new VerdictPanel(this))
    , m_verdictArea(new VerdictArea(m_verdict, this))
    , m_outputToggle(new QPushButton(this))
    , m_history(new HistoryPane(m_run->history(), consoleFixedFont(), this))
    , m_recordPath(new RecordLine(this))
    , m_delivery(new DeliveryLine(this))
    , m_automaticRow(new AutomaticRow(m_automatic, this))
    , m_relayGoneNote(new QLabel(this))
    , m_buttons(new ConsoleButtons(program, this))
    , m_stopQuestion(new StopQuestion(program, this))
    , m_lastLine(new LastLineInView(m_output))
    , m_questions(new AgainQuestions(m_run, this))
    , m_scan(ScanField::forThisStation(console::writeAgainCaption(), this))
    , m_log(new LogExport(m_run, m_output, m_verdict, this))
{
    // The relay started the first run with the window.
    m_run->start();
    updateTitle();
    m_commandLine->showCommand(arguments);

    m_outputToggle->setObjectName(QStringLiteral("outputToggle"));
    m_outputToggle->setCheckable(true);
    m_outputToggle->setAutoDefault(true);
    m_outputToggle->hide();

    m_relayGoneNote->setObjectName(QStringLiteral("relayGoneNote"));
    m_relayGoneNote->setAccessibleName(tr("Console"));
    m_relayGoneNote->setTextFormat(Qt::PlainText);
    m_relayGoneNote->setWordWrap(true);
    m_relayGoneNote->hide();

    m_verdict->show(VerdictPanel::State::Running, console::runningStatus(program));
    setStyleSheet(look::consoleStyleSheet());
    layOut();
    updateButtons();
    connectParts();
}

void ConsoleWindow::layOut()
{
    // Beside the command it runs, which the hint names: the buttons' row has no room for it in every
    // language.
    m_verdict->placeBesideCommand(m_buttons->removeProtectionButton());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_commandLine);
    layout->addWidget(m_output, 1);
    layout->addWidget(m_progress);
    layout->addWidget(m_verdictArea);
    layout->addWidget(m_history);
    auto *automaticRow = new QHBoxLayout;
    automaticRow->addWidget(m_automaticRow, 1);
    automaticRow->addWidget(m_outputToggle);
    layout->addLayout(automaticRow);
    layout->addWidget(m_relayGoneNote);
    layout->addWidget(m_recordPath);
    layout->addWidget(m_delivery);
    if (m_scan)
        layout->addWidget(m_scan);
    layout->addWidget(m_buttons);
    // Tighter than the style's default, so that all of it fits the small place a shared screen gives.
    layout->setSpacing(4);
    layout->setContentsMargins(6, 6, 6, 6);
    resize(760, 520);
}

void ConsoleWindow::connectParts()
{
    connect(m_outputToggle, &QPushButton::toggled, this, [this](bool shown) {
        m_outputFoldChosen = true;
        showOutputFolded(!shown);
    });
    connect(m_buttons, &ConsoleButtons::closeClicked, this, &QWidget::close);
    connect(m_buttons, &ConsoleButtons::writeAgainClicked, this, &ConsoleWindow::writeAgain);
    connect(m_buttons, &ConsoleButtons::removeProtectionClicked, this, &ConsoleWindow::removeProtection);
    connect(m_buttons, &ConsoleButtons::copyLogClicked, this, &ConsoleWindow::copyLog);
    connect(m_buttons, &ConsoleButtons::saveLogClicked, this, &ConsoleWindow::saveLog);
    auto *againShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    connect(againShortcut, &QShortcut::activated, this, &ConsoleWindow::writeAgain);
    connect(m_buttons, &ConsoleButtons::stopClicked, this, [this] { m_stopQuestion->ask(StopQuestion::After::KeepOpen); });
    connect(m_stopQuestion, &StopQuestion::stopConfirmed, this, &ConsoleWindow::stopConfirmed);
    connect(m_questions, &AgainQuestions::runConfirmed, this, &ConsoleWindow::startRun);
    if (m_scan)
        connect(m_scan, &ScanField::burstScanned, this, &ConsoleWindow::writeAgain);
    // Escape is Stop's key while the tool runs, and closes the console once it has ended.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_run->hasEnded())
            close();
        else
            m_stopQuestion->ask(StopQuestion::After::KeepOpen);
    });
    auto *closeShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(closeShortcut, &QShortcut::activated, this, &QWidget::close);

    connect(m_relay, &console::RelayConnection::recordPath, m_recordPath, &RecordLine::showPath);
    connect(m_relay, &console::RelayConnection::notRecorded, m_recordPath, &RecordLine::showNotRecorded);
    connect(m_relay, &console::RelayConnection::notLogged, m_recordPath, &RecordLine::showNotLogged);
    connect(m_relay, &console::RelayConnection::toLine, m_delivery, &DeliveryLine::showDelivery);
    connect(m_relay, &console::RelayConnection::firmwareRead, m_run, &console::RunModel::firmwareRead);
    connect(m_relay, &console::RelayConnection::output, this, &ConsoleWindow::takeOutput);
    connect(m_relay, &console::RelayConnection::leftOut, m_output, &OutputPane::noteLeftOut);
    connect(m_relay, &console::RelayConnection::ended, this, &ConsoleWindow::toolFinished);
    connect(m_relay, &console::RelayConnection::notStarted, this, [this](const QString &reason) {
        m_output->finish();
        showVerdict(true, flashjob::processNotStartedNotice(m_run->program(), reason), m_progress->elapsedMs());
    });
    connect(m_relay, &console::RelayConnection::lost, this, &ConsoleWindow::relayLost);
    connect(m_relay, &console::RelayConnection::gone, this, &ConsoleWindow::relayGone);
    connect(m_output, &OutputPane::progressed, this, &ConsoleWindow::showProgress);

    connect(m_automatic, &console::AutomaticWrite::boardUnpluggedDuringRun, m_relay, &console::RelayConnection::tellUnplugged);
    // Queued: a board found as a run ends is written once the window has shown that run's end.
    connect(m_automatic, &console::AutomaticWrite::boardPlugged, this, &ConsoleWindow::writePluggedBoard,
            Qt::QueuedConnection);
    // Once the window is up, so that listening costs its start nothing.
    QTimer::singleShot(0, this, [this] {
        if (!m_automatic->isListening())
            followPorts(new ports::UdevPortEvents(m_automatic));
    });
}

bool ConsoleWindow::toolHasEnded() const
{
    return m_run->hasEnded();
}

const console::RunHistory &ConsoleWindow::history() const
{
    return m_run->history()->history();
}

void ConsoleWindow::followPorts(ports::PortEvents *events)
{
    m_automatic->listenTo(events);
}

void ConsoleWindow::listenForRaise(const QString &runtimeFolder)
{
    // The port as the relay names it for the line: the command's last word.
    const QString port = m_run->arguments().isEmpty() ? QString() : m_run->arguments().constLast();
    auto *listener = new consolereach::RaiseListener(runtimeFolder, port, this);
    connect(listener, &consolereach::RaiseListener::raiseAsked, this, &ConsoleWindow::bringForward);
    if (!listener->problem().isEmpty())
        noteInRecord(tr("This console cannot be brought forward from the line view: %1.").arg(listener->problem()));
}

void ConsoleWindow::bringForward()
{
    // Un-minimised into the state it had, maximised included.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void ConsoleWindow::closeEvent(QCloseEvent *event)
{
    if (m_run->hasEnded() || m_run->state() == console::RunModel::State::Stopping) {
        m_questions->dropAgainNotice();
        event->accept();
        return;
    }
    event->ignore();
    m_stopQuestion->ask(StopQuestion::After::CloseWindow);
}

void ConsoleWindow::stopConfirmed(StopQuestion::After after)
{
    if (!m_run->askStop())
        return;
    m_relay->stopTool();
    if (after == StopQuestion::After::CloseWindow)
        close();
}

void ConsoleWindow::takeOutput(const QByteArray &bytes)
{
    m_sample.feed(bytes);
    m_output->take(bytes);
    if (m_run->takeOutput(bytes))
        m_relay->stopOversizeWrite();
}

void ConsoleWindow::showProgress(double percent)
{
    m_progress->showPercent(percent, m_run->imageSize());
    updateTitle();
}

void ConsoleWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_run->hasEnded())
        fitVerdict();
}

void ConsoleWindow::fitVerdict()
{
    if (m_outputFoldChosen)
        return;
    // The verdict is what a bench reads at a glance; the output is a click away.
    showOutputFolded(false);
    // The verdict's new lines are not known to the layout until its own update comes.
    m_verdictArea->updateGeometry();
    layout()->activate();
    const bool cramped = m_verdictArea->height() < m_verdictArea->sizeHint().height();
    showOutputFolded(cramped);
    m_outputToggle->setVisible(cramped);
}

// The command, the output, the progress and where the output is recorded fold together: once the
// run has ended, the verdict names the file and says how far the write came.
void ConsoleWindow::showOutputFolded(bool folded)
{
    for (QWidget *part : {static_cast<QWidget *>(m_commandLine), static_cast<QWidget *>(m_output),
                          static_cast<QWidget *>(m_progress), static_cast<QWidget *>(m_recordPath)})
        part->setVisible(!folded);
    const QSignalBlocker quiet(m_outputToggle);
    m_outputToggle->setChecked(!folded);
    m_outputToggle->setText(folded ? tr("Show output") : tr("Hide output"));
    m_outputToggle->setAccessibleName(m_outputToggle->text());
    layout()->activate();
    if (!folded)
        m_lastLine->refresh();
}

void ConsoleWindow::toolFinished(const relay::protocol::RunEnd &end)
{
    m_output->finish();
    const console::RunVerdict verdict =
        console::runVerdict(m_run->program(), m_run->arguments(), m_run->runArguments(), end, m_sample.text(), [this] {
            return ports::portFacts(flashjob::portArguments(m_run->runArguments()).value(0));
        });
    if (!end.refusedTooLarge)
        m_run->judged(end, verdict.readProtected);
    showVerdict(verdict.failed, verdict.detail, end.ranMs, verdict.verified, verdict.command);
    if (verdict.boardChanged)
        m_run->history()->boardChanged();
}

void ConsoleWindow::relayLost()
{
    m_output->finish();
    m_run->relayGone();
    // The relay goes only when it ends, and the tool cannot outlive it: the write was cut. How far
    // it came is not known here, so it stays out of the history.
    showVerdict(true,
                tr("The console ended while %1 ran, and the write was cut: the board holds part of the image at "
                   "most. Write it again from the main window.")
                    .arg(m_run->program()),
                std::nullopt);
}

void ConsoleWindow::relayGone()
{
    if (m_run->state() == console::RunModel::State::RelayGone)
        return;
    m_run->relayGone();
    // The last run's verdict stays: it is still what the board holds.
    m_questions->dropAgainNotice();
    const QString note = tr("This console's relay has ended, so %1 is not possible here any more. Write the next "
                            "board from the main window.")
                             .arg(console::writeAgainCaption());
    m_relayGoneNote->setText(note);
    m_relayGoneNote->setAccessibleDescription(note);
    m_relayGoneNote->show();
    m_buttons->explainAgain(note);
    updateButtons();
    fitVerdict();
}

void ConsoleWindow::showVerdict(bool failed, const QString &detail, std::optional<qint64> ranMs, bool verified,
                                const QString &command)
{
    m_stopQuestion->drop();
    // The verdict and the history take room from the output: whoever followed its end still does.
    const bool followingEnd = m_output->followsEnd();
    m_run->ended(failed, ranMs);
    m_progress->finish();
    m_verdict->show(failed                     ? VerdictPanel::State::Failed
                    : m_run->removingProtection() ? VerdictPanel::State::ProtectionRemoved
                    : verified                 ? VerdictPanel::State::Succeeded
                                               : VerdictPanel::State::Unverified,
                    detail, command);
    // Remove read protection, beside the command, narrows it to more lines: the verdict's room is
    // measured with the buttons it has.
    updateButtons();
    fitVerdict();
    m_lastLine->keepIfFollowed(followingEnd);
    updateTitle();
    m_verdict->focusTarget()->setFocus(Qt::OtherFocusReason);
    emit toolEnded();
    m_automatic->runEnded();
}

void ConsoleWindow::writePluggedBoard()
{
    if (!m_run->mayStartAgain())
        return;
    if (const QString hold = m_run->pluggedBoardHold(m_questions->isAsking()); !hold.isEmpty()) {
        m_automatic->hold(hold);
        return;
    }
    m_run->history()->boardChanged();
    startRun();
}

void ConsoleWindow::startRun(const QStringList &otherArguments)
{
    // Each board of a station that scans its numbers is written with the one scanned for it.
    QString scanned;
    if (m_scan && otherArguments.isEmpty() && (scanned = m_scan->takeValue()).isEmpty())
        return;
    // Asked first: a relay found gone leaves the last run's verdict as it was.
    const bool asked = !otherArguments.isEmpty() ? m_relay->runWithArguments(otherArguments)
        : m_scan                                 ? m_relay->runAgainScanned(scanned)
                                                 : m_relay->runAgain();
    if (!asked) {
        relayGone();
        return;
    }
    m_run->start(otherArguments);
    m_lastLine->release();
    m_commandLine->showCommand(m_run->runArguments());
    m_sample = console::OutputSample();
    m_output->restart();
    m_progress->restart();
    m_recordPath->forgetRun();
    m_delivery->forgetRun();
    m_outputFoldChosen = false;
    showOutputFolded(false);
    m_outputToggle->hide();
    m_verdict->show(VerdictPanel::State::Running, console::runningStatus(m_run->program()));
    m_automatic->runStarted();
    updateTitle();
    updateButtons();
    m_output->setFocus(Qt::OtherFocusReason);
}

void ConsoleWindow::noteInRecord(const QString &line)
{
    m_relay->noteInRecord(line);
}

void ConsoleWindow::writeAgain()
{
    m_questions->writeAgain();
}

void ConsoleWindow::removeProtection()
{
    m_questions->removeProtection();
}

void ConsoleWindow::copyLog()
{
    m_log->copy();
}

void ConsoleWindow::saveLog()
{
    m_log->save();
}

void ConsoleWindow::updateTitle()
{
    setWindowTitle(console::consoleTitle(m_run->port(), !m_run->hasEnded(), m_progress->percent(), history()));
    setAccessibleName(windowTitle());
    m_stopQuestion->setTitle(windowTitle());
}

void ConsoleWindow::updateButtons()
{
    m_buttons->follow(*m_run);
    if (m_run->state() == console::RunModel::State::RelayGone)
        m_automaticRow->relayGone();
}
