#include "consolewindow.h"

#include "automaticwrite.h"
#include "consolecaptions.h"
#include "consolelog.h"
#include "consoletext.h"
#include "consoletitle.h"
#include "elidinglabel.h"
#include "factsline.h"
#include "firmwarefingerprint.h"
#include "lastlineinview.h"
#include "notices.h"
#include "portevents.h"
#include "portfacts.h"
#include "relayconnection.h"
#include "stopquestion.h"
#include "runfacts.h"
#include "tickcheckbox.h"
#include "toolparams.h"
#include "verdictpanel.h"
#include "windowplacement.h"
#include "writeplan.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QHeaderView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <malloc.h>
#include <utility>

namespace {

// Output is gathered for this long before it reaches the view: a tool that prints megabytes then
// costs a few view updates a second instead of one per read or per carriage return.
constexpr int showIntervalMs = 40;

// A text document takes these for its own line, paragraph and frame marks; shown as they are, one
// line of output would become several in the view.
QString withDocumentMarksSpelledOut(QString text)
{
    for (const char16_t mark : {u'\u2028', u'\u2029', u'\uFDD0', u'\uFDD1'}) {
        if (text.contains(QChar(mark)))
            text.replace(QChar(mark), QStringLiteral("<U+%1>").arg(int(mark), 4, 16, QLatin1Char('0')).toUpper());
    }
    return text;
}

// The command as it fits the room: where the whole line is too long, the program's folder, the same
// on every console, then the firmware's, give up their middles, and then the program its name, so
// that the line keeps the file name, where versions are, and the port at its end.
QString fittedCommandLine(const QFontMetrics &metrics, int room, const QString &program, const QStringList &arguments)
{
    QString shownProgram = console::printableWord(program);
    QStringList shownArguments;
    for (const QString &argument : arguments)
        shownArguments << console::printableWord(argument);
    const auto line = [&] { return console::commandLineText(shownProgram, shownArguments); };
    QList<QString *> paths{&shownProgram};
    const qsizetype firmware = arguments.indexOf(QStringLiteral("-w")) + 1;
    if (firmware > 0 && firmware < arguments.size())
        paths << &shownArguments[firmware];
    for (QString *path : paths) {
        const int excess = metrics.horizontalAdvance(line()) - room;
        if (excess <= 0)
            break;
        const qsizetype nameStart = path->lastIndexOf(u'/') + 1;
        const QString folder = path->left(nameStart);
        const QString shortened = metrics.elidedText(folder, Qt::ElideMiddle, metrics.horizontalAdvance(folder) - excess);
        if (shortened.size() < folder.size())
            *path = (shortened.isEmpty() ? QString(QChar(u'\u2026')) : shortened) + path->mid(nameStart);
    }
    // Then the program itself, which is the same on every console.
    if (metrics.horizontalAdvance(line()) > room)
        shownProgram = QChar(u'\u2026');
    return line();
}

// The verdict's place: as tall as the verdict wherever the window has the room, and where it has
// not, the verdict scrolls in it rather than losing its last lines.
class VerdictArea : public QScrollArea
{
public:
    explicit VerdictArea(QWidget *parent)
        : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // The verdict wraps to the width it is given.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Room to spare goes to the output.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    QSize sizeHint() const override
    {
        const QWidget *verdict = widget();
        return {verdict->sizeHint().width(), verdict->heightForWidth(width() - 2 * frameWidth())};
    }

    QSize minimumSizeHint() const override
    {
        return {widget()->minimumSizeHint().width(), std::min(sizeHint().height(), 3 * fontMetrics().lineSpacing())};
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A new verdict has other lines: the window makes room for them.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        if (event->size().width() != event->oldSize().width())
            updateGeometry();
    }
};

// Room for the text in a column of the history, with the cell's margins and a gap to the next.
int historyColumnWidth(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(text) + 2 * metrics.horizontalAdvance(u'0');
}

} // namespace

ConsoleWindow::ConsoleWindow(const QString &program, const QStringList &arguments, int relaySocket, QWidget *parent)
    : QWidget(parent)
    , m_program(program)
    , m_arguments(arguments)
    , m_port(flashjob::portArguments(arguments).join(u' '))
    , m_runArguments(arguments)
    , m_relay(new console::RelayConnection(relaySocket, this))
    , m_automatic(new console::AutomaticWrite(flashjob::portArguments(arguments).value(0), this))
    , m_showTimer(new QTimer(this))
    , m_commandLine(new QLineEdit(this))
    , m_output(new QPlainTextEdit(this))
    , m_progress(new QProgressBar(this))
    , m_rateLine(new QLabel(this))
    , m_verdict(new VerdictPanel(this))
    , m_verdictArea(new VerdictArea(this))
    , m_outputToggle(new QPushButton(this))
    , m_historyModel(new console::RunHistoryModel(this))
    , m_historyView(new QTableView(this))
    , m_totals(new QLabel(this))
    , m_recordPath(new ElidingLabel(this))
    , m_automaticBox(new TickCheckBox(tr("Write each board as it is plugged in"), this))
    , m_automaticStatus(new QLabel(this))
    , m_relayGoneNote(new QLabel(this))
    , m_copyButton(new QPushButton(tr("Copy log"), this))
    , m_saveButton(new QPushButton(tr("Save log…"), this))
    , m_againButton(new QPushButton(console::writeAgainCaption(), this))
    , m_removeProtectionButton(new QPushButton(console::removeProtectionCaption(), this))
    , m_stopButton(new QPushButton(tr("Stop"), this))
    , m_closeButton(new QPushButton(tr("Close"), this))
    , m_stopQuestion(new StopQuestion(program, this))
    , m_lastLine(new LastLineInView(m_output))
{
    m_runClock.start();
    updateTitle();

    // The output lines up as it does in a terminal under any theme: the style sheet names no font
    // for these, and the fixed font is asked for in the widgets' own style as well.
    QFont fixedFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixedFont.setStyleHint(QFont::Monospace);
    fixedFont.setFixedPitch(true);
    // A theme's fixed font may name a family that is not installed, and the fallback for it may be
    // proportional (so with qt6ct left at its defaults); fontconfig's monospace is fixed-pitch.
    const QFontMetricsF fixedMetrics(fixedFont);
    if (!qFuzzyCompare(fixedMetrics.horizontalAdvance(u'i'), fixedMetrics.horizontalAdvance(u'M')))
        fixedFont.setFamily(QStringLiteral("monospace"));

    m_commandLine->setObjectName(QStringLiteral("commandLine"));
    m_commandLine->setAccessibleName(tr("Command line"));
    m_commandLine->setReadOnly(true);
    m_commandLine->setFont(fixedFont);
    // The line shows the command shortened to the room there is, and fits it again on each resize.
    m_commandLine->installEventFilter(this);
    showCommandLine(arguments);

    m_output->setObjectName(QStringLiteral("output"));
    m_output->setAccessibleName(tr("Tool output"));
    m_output->setReadOnly(true);
    // With a cursor the keyboard can move, Ctrl+Home and Ctrl+End jump in the output.
    m_output->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_output->setFont(fixedFont);
    m_output->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The view is only ever written by showOutput(); an undo history would keep everything.
    m_output->document()->setUndoRedoEnabled(false);
    // Where consoles share a small screen the output folds to a couple of lines; it opens up as the
    // window is made larger.
    m_output->setMinimumHeight(QFontMetrics(fixedFont).lineSpacing() * 2 + 2 * m_output->frameWidth());

    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setAccessibleName(tr("Write progress"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);

    m_recordPath->setObjectName(QStringLiteral("recordPath"));
    m_recordPath->setAccessibleName(tr("Run record"));
    m_recordPath->setTextFormat(Qt::PlainText);
    // A long path must not widen the window after it has been placed beside the others: on a line
    // of its own, the folder gives way and the file name has the room it needs.
    m_recordPath->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    m_rateLine->setObjectName(QStringLiteral("rateLine"));
    m_rateLine->setAccessibleName(tr("Rate and time left"));
    m_rateLine->setTextFormat(Qt::PlainText);
    // Shown with the progress only: empty, it would leave a blank line above the verdict.
    m_rateLine->hide();

    m_verdictArea->setObjectName(QStringLiteral("verdictArea"));
    m_verdictArea->setAccessibleName(tr("Result and hint"));
    // Arrow and page keys scroll it where the verdict does not fit.
    m_verdictArea->setFocusPolicy(Qt::StrongFocus);
    m_verdictArea->setWidget(m_verdict);

    m_outputToggle->setObjectName(QStringLiteral("outputToggle"));
    m_outputToggle->setCheckable(true);
    m_outputToggle->setAutoDefault(true);
    connect(m_outputToggle, &QPushButton::toggled, this, [this](bool shown) {
        m_outputFoldChosen = true;
        showOutputFolded(!shown);
    });
    m_outputToggle->hide();

    m_historyView->setObjectName(QStringLiteral("history"));
    m_historyView->setAccessibleName(tr("Runs of this console"));
    m_historyView->setModel(m_historyModel);
    m_historyView->setFont(fixedFont);
    m_historyView->setFrameShape(QFrame::NoFrame);
    m_historyView->setShowGrid(false);
    m_historyView->setWordWrap(false);
    m_historyView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_historyView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_historyView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the history for the buttons rather than walking its cells.
    m_historyView->setTabKeyNavigation(false);
    // A scroll bar would cover the one row a first run has; the last column gives way instead.
    m_historyView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_historyView->horizontalHeader()->hide();
    m_historyView->verticalHeader()->hide();
    // Rows of one fixed height and columns of set widths: a run added costs the view the one row,
    // where sizing to the contents would measure every row each time.
    const int historyRowHeight = QFontMetrics(fixedFont).lineSpacing() + 2;
    m_historyView->verticalHeader()->setMinimumSectionSize(historyRowHeight);
    m_historyView->verticalHeader()->setDefaultSectionSize(historyRowHeight);
    m_historyView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_historyView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_historyView->horizontalHeader()->setStretchLastSection(true);
    // Widths for the first run; the number and the mark columns widen as longer ones come.
    m_historyView->setColumnWidth(console::RunHistory::Number, historyColumnWidth(fixedFont, QStringLiteral("0")));
    m_historyView->setColumnWidth(console::RunHistory::Outcome, historyColumnWidth(fixedFont, console::outcomeMark(true)));
    m_historyView->setColumnWidth(console::RunHistory::EndedAt, historyColumnWidth(fixedFont, QStringLiteral("00:00:00")));
    m_historyView->hide();

    m_totals->setObjectName(QStringLiteral("totals"));
    m_totals->setAccessibleName(tr("Totals of this console"));
    m_totals->setTextFormat(Qt::PlainText);
    // Boards and runs take more than a narrow console's line in some languages.
    m_totals->setWordWrap(true);
    m_totals->hide();

    m_automaticBox->setObjectName(QStringLiteral("automaticWrite"));
    m_automaticBox->setToolTip(tr("Write the same file to each board plugged in on this port, with no reminder"));
    m_automaticStatus->setObjectName(QStringLiteral("automaticStatus"));
    m_automaticStatus->setAccessibleName(tr("Automatic write"));
    m_automaticStatus->setTextFormat(Qt::PlainText);
    m_automaticStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_automaticStatus->hide();

    m_relayGoneNote->setObjectName(QStringLiteral("relayGoneNote"));
    m_relayGoneNote->setAccessibleName(tr("Console"));
    m_relayGoneNote->setTextFormat(Qt::PlainText);
    m_relayGoneNote->setWordWrap(true);
    m_relayGoneNote->hide();

    // The buttons take Enter as well as Space when they have the focus, as in a dialog.
    const std::pair<QPushButton *, QString> buttons[] = {{m_copyButton, QStringLiteral("copyLogButton")},
                                                         {m_saveButton, QStringLiteral("saveLogButton")},
                                                         {m_againButton, QStringLiteral("writeAgainButton")},
                                                         {m_removeProtectionButton,
                                                          QStringLiteral("removeProtectionButton")},
                                                         {m_stopButton, QStringLiteral("stopButton")},
                                                         {m_closeButton, QStringLiteral("closeButton")}};
    for (const auto &[button, name] : buttons) {
        button->setObjectName(name);
        button->setAccessibleName(button->text().remove(QChar(u'\u2026')));
        button->setAutoDefault(true);
    }
    m_againButton->setToolTip(tr("Write the same file again, to the next board (Ctrl+R)"));
    m_removeProtectionButton->setToolTip(tr("Lift the chip's read protection, which erases the whole chip"));
    m_copyButton->setToolTip(tr("Copy the command, the firmware, the output and the result to the clipboard"));
    m_saveButton->setToolTip(tr("Save the command, the firmware, the output and the result as a text file"));
    m_verdict->show(VerdictPanel::State::Running, console::runningStatus(m_program));

    // Focus shows on every control, whatever the application's style sheet says of them.
    setStyleSheet(QStringLiteral("QLineEdit, QPlainTextEdit { background: #ffffff; color: #1f2933;"
                                 " border: 1px solid #5f7488; selection-background-color: #1f4e8c;"
                                 " selection-color: #ffffff; }"
                                 "QLineEdit:focus, QPlainTextEdit:focus { border: 2px solid #1f4e8c; }"));

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_copyButton);
    buttonRow->addWidget(m_saveButton);
    buttonRow->addWidget(m_againButton);
    buttonRow->addWidget(m_stopButton);
    buttonRow->addWidget(m_closeButton);
    // Beside the command it runs, which the hint names: the buttons' row has no room for it in every
    // language.
    m_verdict->placeBesideCommand(m_removeProtectionButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_commandLine);
    layout->addWidget(m_output, 1);
    layout->addWidget(m_progress);
    layout->addWidget(m_rateLine);
    layout->addWidget(m_verdictArea);
    // The totals on a line of their own: they name boards and runs, and the history keeps its width.
    layout->addWidget(m_historyView);
    layout->addWidget(m_totals);
    auto *automaticRow = new QHBoxLayout;
    automaticRow->addWidget(m_automaticBox);
    automaticRow->addWidget(m_automaticStatus, 1);
    automaticRow->addWidget(m_outputToggle);
    layout->addLayout(automaticRow);
    layout->addWidget(m_relayGoneNote);
    layout->addWidget(m_recordPath);
    layout->addLayout(buttonRow);
    // Tighter than the style's default, so that all of it fits the small place a shared screen gives.
    layout->setSpacing(4);
    layout->setContentsMargins(6, 6, 6, 6);
    resize(760, 520);

    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_againButton, &QPushButton::clicked, this, &ConsoleWindow::writeAgain);
    connect(m_removeProtectionButton, &QPushButton::clicked, this, &ConsoleWindow::removeProtection);
    connect(m_copyButton, &QPushButton::clicked, this, &ConsoleWindow::copyLog);
    connect(m_saveButton, &QPushButton::clicked, this, &ConsoleWindow::saveLog);
    auto *againShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    connect(againShortcut, &QShortcut::activated, this, &ConsoleWindow::writeAgain);
    updateButtons();
    m_stopButton->setToolTip(tr("Stop %1 (Escape)").arg(QFileInfo(m_program).fileName()));
    connect(m_stopButton, &QPushButton::clicked, this, [this] { m_stopQuestion->ask(StopQuestion::After::KeepOpen); });
    connect(m_stopQuestion, &StopQuestion::stopConfirmed, this, &ConsoleWindow::stopConfirmed);
    // Escape is Stop's key while the tool runs, and closes the console once it has ended.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_ended)
            close();
        else
            m_stopQuestion->ask(StopQuestion::After::KeepOpen);
    });
    auto *closeShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(closeShortcut, &QShortcut::activated, this, &QWidget::close);

    connect(m_relay, &console::RelayConnection::recordPath, this, &ConsoleWindow::showRecordPath);
    connect(m_relay, &console::RelayConnection::notRecorded, this,
            [this](const QString &why) { showRecordText(tr("Not recorded: %1").arg(why)); });
    connect(m_relay, &console::RelayConnection::notLogged, this, [this](const QString &why) {
        // After where the run is recorded, which stays: the record says why as well.
        const QString recorded = m_recordPath->fullText();
        showRecordText((recorded.isEmpty() ? QString() : recorded + QStringLiteral("  ")) + tr("Not in the bench log: %1").arg(why));
    });
    connect(m_relay, &console::RelayConnection::output, this, &ConsoleWindow::takeOutput);
    connect(m_relay, &console::RelayConnection::leftOut, this, &ConsoleWindow::noteLeftOut);
    connect(m_relay, &console::RelayConnection::ended, this, &ConsoleWindow::toolFinished);
    connect(m_relay, &console::RelayConnection::notStarted, this, &ConsoleWindow::toolNotStarted);
    connect(m_relay, &console::RelayConnection::lost, this, &ConsoleWindow::relayLost);
    connect(m_relay, &console::RelayConnection::gone, this, &ConsoleWindow::relayGone);

    m_showTimer->setSingleShot(true);
    m_showTimer->setInterval(showIntervalMs);
    connect(m_showTimer, &QTimer::timeout, this, &ConsoleWindow::showOutput);

    connect(m_automaticBox, &QCheckBox::toggled, m_automatic, &console::AutomaticWrite::setOn);
    connect(m_automatic, &console::AutomaticWrite::statusChanged, this, &ConsoleWindow::showAutomaticStatus);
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

void ConsoleWindow::followPorts(ports::PortEvents *events)
{
    m_automatic->listenTo(events);
}

void ConsoleWindow::closeEvent(QCloseEvent *event)
{
    if (m_ended || m_stopping) {
        dropAgainNotice();
        event->accept();
        return;
    }
    event->ignore();
    m_stopQuestion->ask(StopQuestion::After::CloseWindow);
}

void ConsoleWindow::stopConfirmed(StopQuestion::After after)
{
    if (m_ended)
        return;
    m_stopping = true;
    m_relay->stopTool();
    if (after == StopQuestion::After::CloseWindow)
        close();
}

void ConsoleWindow::takeOutput(const QByteArray &bytes)
{
    // Looked for while the sample's head fills only: a look reads the whole sample, which in a flood
    // would be at every read, and stm32flash has said all it says of the sizes long before.
    const bool factsMayCome = !m_sample.headIsFull();
    m_sample.feed(bytes);
    m_buffer.feed(bytes);
    if (factsMayCome)
        stopOversizeWrite();
    if (!m_showTimer->isActive())
        m_showTimer->start();
}

void ConsoleWindow::stopOversizeWrite()
{
    if (m_oversizeStopped || m_ended || m_stopping || m_runArguments != m_arguments)
        return;
    // The tool prints the image's size, then the chip's flash, then erases: a look at each read costs
    // little while the output is short, and the facts come within its first kilobyte.
    const console::RunFacts facts = console::readRunFacts(m_sample.text());
    if (!facts.imageSize || !facts.flashSize || *facts.imageSize <= *facts.flashSize)
        return;
    m_oversizeStopped = true;
    m_relay->stopOversizeWrite();
}

void ConsoleWindow::noteLeftOut(qint64 bytes)
{
    m_bytesNotShown += bytes;
    m_buffer.finish();
    m_buffer.feed((u'\n' + console::notShownNote(bytes) + u'\n').toUtf8());
}

void ConsoleWindow::showOutput()
{
    if (!m_buffer.hasUpdate())
        return;
    const console::TerminalBuffer::Update update = m_buffer.takeUpdate();

    QScrollBar *scrollBar = m_output->verticalScrollBar();
    const bool followingEnd = scrollBar->value() == scrollBar->maximum();
    const int firstShownLine = scrollBar->value();
    const int droppedLines = writeLines(update.completedLines, update.currentLine);
    // Whoever reads further up keeps their place while lines come in below and drop out above.
    scrollBar->setValue(followingEnd ? scrollBar->maximum() : qMax(0, firstShownLine - droppedLines));

    if (update.progress)
        showProgress(qBound(0.0, *update.progress, 100.0));
}

void ConsoleWindow::showProgress(double percent)
{
    m_progress->setValue(int(percent));
    m_percent = percent;
    const qint64 nowMs = m_runClock.elapsed();
    m_timeLeft.addSample(nowMs, percent);
    // The tool prints the image's size before its first percentage.
    if (!m_imageSize)
        m_imageSize = console::readRunFacts(m_sample.text()).imageSize;
    m_rateLine->setText(console::timeLeftLine(m_timeLeft.percentPerSecond(), m_imageSize, m_timeLeft.remainingMs(nowMs)));
    m_rateLine->show();
    updateTitle();
}

int ConsoleWindow::writeLines(const QStringList &completedLines, const QString &currentLine)
{
    // One edit replaces the view's last line, the line that was current, with everything since.
    QString text = completedLines.join(u'\n');
    if (!completedLines.isEmpty())
        text += u'\n';
    text += currentLine;
    QTextDocument *document = m_output->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(withDocumentMarksSpelledOut(text));

    // The view keeps the latest lines only, bounded in number and in text, so that endless output
    // does not grow memory. They are cut here by position: the document's own block limit lays out
    // each line before it drops it, which costs dearly for long lines.
    int firstKept = document->blockCount() - console::TerminalBuffer::maximumLineCount;
    const int excessCharacters = document->characterCount() - int(console::TerminalBuffer::maximumKeptCharacters);
    if (excessCharacters > 0) {
        const QTextBlock cut = document->findBlock(excessCharacters);
        firstKept = qMax(firstKept, cut.position() == excessCharacters ? cut.blockNumber() : cut.blockNumber() + 1);
    }
    firstKept = qMin(firstKept, document->blockCount() - 1);
    if (firstKept <= 0)
        return 0;
    m_viewLostStart = true;
    cursor.setPosition(0);
    cursor.setPosition(document->findBlockByNumber(firstKept).position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    return firstKept;
}

// The relay writes the run down as it goes; the record outlives this window. Its file name, which
// tells one run's record from the next, shows whole; the folder gives way.
void ConsoleWindow::showRecordPath(const QString &path)
{
    const QString text = tr("Recorded in %1").arg(path);
    const qsizetype nameStart = text.indexOf(path) + path.lastIndexOf(u'/') + 1;
    m_recordPath->setFullText(text, text.size() - nameStart);
}

// Cut to the room there is; whole in the tooltip and for a screen reader.
void ConsoleWindow::showRecordText(const QString &text)
{
    m_recordPath->setFullText(text);
}

void ConsoleWindow::showCommandLine(const QStringList &arguments)
{
    m_shownArguments = arguments;
    const QString whole = console::printableCommandLine(m_program, arguments);
    m_commandLine->setToolTip(whole);
    m_commandLine->setAccessibleDescription(whole);
    fitCommandLine();
}

void ConsoleWindow::fitCommandLine()
{
    QStyleOptionFrame option;
    option.initFrom(m_commandLine);
    option.lineWidth = m_commandLine->hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, m_commandLine) : 0;
    // The line edit keeps a small margin on either side of its text, and room for its cursor.
    constexpr int lineEditMargins = 2 * 2 + 1;
    const int room = style()->subElementRect(QStyle::SE_LineEditContents, &option, m_commandLine).width() - lineEditMargins;
    m_commandLine->setText(fittedCommandLine(m_commandLine->fontMetrics(), room, m_program, m_shownArguments));
    // Where even the shortened line is too long, its end shows: the file name and the port.
    m_commandLine->setCursorPosition(int(m_commandLine->text().size()));
}

void ConsoleWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_ended)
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

bool ConsoleWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_commandLine && event->type() == QEvent::Resize)
        fitCommandLine();
    return QWidget::eventFilter(watched, event);
}

void ConsoleWindow::toolFinished(const console::ToolEnd &end)
{
    m_buffer.finish();
    m_showTimer->stop();
    showOutput();

    const QString firmwarePath = flashjob::firmwareArgument(m_arguments);
    if (end.refusedTooLarge) {
        showVerdict(true, flashjob::tooLargeFirmwareNotice(firmwarePath), end.ranMs);
        return;
    }
    // The relay judged the run for its record and the bench log: the window says the same. The
    // diagnosis explains it.
    const console::Diagnosis diagnosis = console::diagnose(m_runArguments, m_sample.text(), end, [this] {
        return ports::portFacts(flashjob::portArguments(m_runArguments).value(0));
    });
    QStringList detail{diagnosis.verdict.isEmpty() ? console::finishedVerdict(m_program, end.crashed, end.exitStatus)
                                                   : diagnosis.verdict};
    QString facts = console::factsLine(console::readRunFacts(m_sample.text()), end.failed(), end.ranMs);
    // Which bytes the run wrote, as the relay read them before the tool started; on the facts'
    // line, so that the verdict does not grow by a line.
    if (m_runArguments == m_arguments && !firmwarePath.isEmpty()) {
        m_writtenSha256 = end.firmwareSha256;
        const QString name = QFileInfo(firmwarePath).fileName();
        const QString firmware =
            m_writtenSha256 ? tr("Firmware %1 (SHA-256 %2).").arg(name, console::shortFingerprint(*m_writtenSha256))
                            : tr("Firmware %1.").arg(name);
        facts = console::sentencesInARow(facts, firmware);
    }
    m_readProtected = diagnosis.readProtected;
    // Whatever the tool made of it, a board taken away in the middle, or written from a file that
    // changed under the tool, holds part of the image at most; the likely causes of a failure do
    // not apply.
    if (end.unplugged || end.firmwareChanged) {
        const QString tool = QFileInfo(m_program).fileName();
        const QString why =
            end.unplugged ? tr("The board was unplugged while %1 ran: it holds part of the image at most.").arg(tool)
                          : tr("Failed: %1 changed while %2 wrote it, so the board holds an unknown mix of the old "
                               "and the new file. Press %3 to write it again.")
                                .arg(QFileInfo(firmwarePath).fileName(), tool, console::writeAgainCaption());
        detail = QStringList{why, facts};
        detail.removeAll(QString());
        showVerdict(true, detail.join(u'\n'), end.ranMs);
        m_historyModel->boardChanged();
        return;
    }
    detail << facts << diagnosis.hint;
    detail.removeAll(QString());
    const QString command =
        diagnosis.command.isEmpty() ? QString() : console::commandLineText(diagnosis.command.first(), diagnosis.command.mid(1));
    showVerdict(end.failed(), detail.join(u'\n'), end.ranMs, end.verified(), command);
}

void ConsoleWindow::toolNotStarted(const QString &reason)
{
    showVerdict(true, flashjob::processNotStartedNotice(m_program, reason), m_runClock.elapsed());
}

void ConsoleWindow::relayLost()
{
    showOutput();
    m_relayGone = true;
    // The relay goes only when it ends, and the tool cannot outlive it: the write was cut. How far
    // it came is not known here, so it stays out of the history.
    showVerdict(true,
                tr("The console ended while %1 ran, and the write was cut: the board holds part of the image at "
                   "most. Write it again from the main window.")
                    .arg(m_program),
                std::nullopt);
}

void ConsoleWindow::relayGone()
{
    if (m_relayGone)
        return;
    m_relayGone = true;
    // The last run's verdict stays: it is still what the board holds.
    dropAgainNotice();
    const QString note = tr("This console's relay has ended, so %1 is not possible here any more. Write the next "
                            "board from the main window.")
                             .arg(console::writeAgainCaption());
    m_relayGoneNote->setText(note);
    m_relayGoneNote->setAccessibleDescription(note);
    m_relayGoneNote->show();
    m_againButton->setToolTip(note);
    updateButtons();
    fitVerdict();
}

void ConsoleWindow::showVerdict(bool failed, const QString &detail, std::optional<qint64> ranMs, bool verified,
                                const QString &command)
{
    const bool removingProtection = m_runArguments != m_arguments;
    m_ended = true;
    m_stopQuestion->drop();
    // The verdict and the history take room from the output: whoever followed its end still does.
    QScrollBar *scrollBar = m_output->verticalScrollBar();
    const bool followingEnd = scrollBar->value() == scrollBar->maximum();
    if (ranMs)
        addToHistory({!failed, QTime::currentTime(), *ranMs, removingProtection});
    m_rateLine->clear();
    m_rateLine->hide();
    m_verdict->show(failed               ? VerdictPanel::State::Failed
                    : removingProtection ? VerdictPanel::State::ProtectionRemoved
                    : verified           ? VerdictPanel::State::Succeeded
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
    // A flood of output leaves megabytes of the heap freed but still in memory, and the window may
    // wait long for the next board: they go back to the system. On a timer, so that the verdict's
    // paint, already asked for, comes first.
    QTimer::singleShot(0, this, [] { malloc_trim(0); });
}

void ConsoleWindow::writeAgain()
{
    if (!m_ended || m_relayGone)
        return;
    if (m_againNotice) {
        bringForward(m_againNotice);
        return;
    }
    const FirmwareCheck check = checkFirmwareAgain();
    if (!check.refusal.isEmpty()) {
        showAgainNotice(check.refusal, false);
        return;
    }
    if (check.changedSha256) {
        askAboutChangedFirmware(*m_writtenSha256, *check.changedSha256);
        return;
    }
    // The reminder the main window gives before a write. Cancel is there as well: a key pressed by
    // mistake should not start a write.
    showAgainNotice(flashjob::powerCycleNotice(true), true);
}

ConsoleWindow::FirmwareCheck ConsoleWindow::checkFirmwareAgain() const
{
    // The file may have changed since the last run: emptied, or replaced by a FIFO, which stm32flash
    // would take for an empty image and erase the chip with, or wait on for ever. It is looked at
    // without being opened, so a FIFO holds nothing up.
    const QString firmwarePath = flashjob::firmwareArgument(m_arguments);
    FirmwareCheck check;
    check.refusal = flashjob::firmwareRefusal(firmwarePath, flashjob::firmwareKind(firmwarePath));
    if (!check.refusal.isEmpty())
        return check;
    // A rebuild in the middle of a batch: the boards so far hold the file as it was.
    const std::optional<QString> currentSha256 = console::firmwareSha256(firmwarePath);
    if (m_writtenSha256 && currentSha256 && *currentSha256 != *m_writtenSha256)
        check.changedSha256 = currentSha256;
    return check;
}

void ConsoleWindow::writePluggedBoard()
{
    if (!m_ended || m_relayGone)
        return;
    // The user is answering a question of this console: that answer decides what runs next.
    if (m_againNotice || m_protectionQuestion) {
        m_automatic->hold(tr("A board is plugged in, and not written while this console asks a question."));
        return;
    }
    const FirmwareCheck check = checkFirmwareAgain();
    if (!check.refusal.isEmpty()) {
        m_automatic->hold(tr("Not written: %1").arg(check.refusal));
        return;
    }
    // Which file the rest of the batch gets is the user's to say: Write again asks.
    if (check.changedSha256) {
        m_automatic->hold(tr("Not written: %1 has changed since the last run. Write again writes the new file.")
                              .arg(QFileInfo(flashjob::firmwareArgument(m_arguments)).fileName()));
        return;
    }
    m_historyModel->boardChanged();
    startNextRun();
}

void ConsoleWindow::showAutomaticStatus()
{
    const QString status = m_automatic->status();
    m_automaticStatus->setText(status);
    m_automaticStatus->setToolTip(status);
    m_automaticStatus->setAccessibleDescription(status);
    m_automaticStatus->setVisible(!status.isEmpty());
}

void ConsoleWindow::askAboutChangedFirmware(const QString &writtenSha256, const QString &currentSha256)
{
    const QString firmwarePath = flashjob::firmwareArgument(m_arguments);
    m_againNotice = new QMessageBox(
        QMessageBox::Warning, windowTitle(),
        tr("%1 has changed since the last run.\n\nLast run wrote: SHA-256 %2\nThe file now: SHA-256 %3\n\n"
           "Write the new file to the next board?")
            .arg(QFileInfo(firmwarePath).fileName(), console::shortFingerprint(writtenSha256),
                 console::shortFingerprint(currentSha256)),
        QMessageBox::Ok | QMessageBox::Cancel, this);
    m_againNotice->setObjectName(QStringLiteral("changedFirmwareQuestion"));
    m_againNotice->setTextFormat(Qt::PlainText);
    m_againNotice->button(QMessageBox::Ok)->setText(tr("Write the new file"));
    m_againNotice->setDefaultButton(QMessageBox::Cancel);
    m_againNotice->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_againNotice, &QMessageBox::finished, this, [this] {
        const bool confirmed = m_againNotice->standardButton(m_againNotice->clickedButton()) == QMessageBox::Ok;
        m_againNotice = nullptr;
        if (confirmed && m_ended && !m_relayGone)
            showAgainNotice(flashjob::powerCycleNotice(true), true);
    });
    m_againNotice->open();
}

void ConsoleWindow::removeProtection()
{
    if (!m_ended || m_relayGone || !m_readProtected)
        return;
    if (m_protectionQuestion) {
        bringForward(m_protectionQuestion);
        return;
    }
    const QStringList arguments = console::removeProtectionArguments(m_arguments);
    m_protectionQuestion = new QMessageBox(
        QMessageBox::Warning, windowTitle(),
        tr("Remove the read protection of the chip on %1?\n\nThis erases the whole chip: all of its flash, "
           "whatever it holds. The firmware can be written again afterwards.\n\nIt runs:\n%2")
            .arg(m_port, console::printableCommandLine(m_program, arguments)),
        QMessageBox::Yes | QMessageBox::No, this);
    m_protectionQuestion->setObjectName(QStringLiteral("protectionQuestion"));
    m_protectionQuestion->setTextFormat(Qt::PlainText);
    m_protectionQuestion->setDefaultButton(QMessageBox::No);
    m_protectionQuestion->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_protectionQuestion, &QMessageBox::finished, this, [this, arguments] {
        const bool confirmed =
            m_protectionQuestion->standardButton(m_protectionQuestion->clickedButton()) == QMessageBox::Yes;
        m_protectionQuestion = nullptr;
        if (confirmed && m_ended && !m_relayGone)
            startRun(arguments);
    });
    m_protectionQuestion->open();
}

void ConsoleWindow::showAgainNotice(const QString &text, bool reminder)
{
    m_againNotice = new QMessageBox(QMessageBox::NoIcon, windowTitle(), text,
                                    reminder ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, this);
    m_againNotice->setObjectName(QStringLiteral("notice"));
    m_againNotice->setTextFormat(Qt::PlainText);
    m_againNotice->setDefaultButton(QMessageBox::Ok);
    m_againNotice->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_againNotice, &QMessageBox::finished, this, [this, reminder] {
        const bool confirmed = m_againNotice->standardButton(m_againNotice->clickedButton()) == QMessageBox::Ok;
        m_againNotice = nullptr;
        if (reminder && confirmed && m_ended && !m_relayGone)
            startNextRun();
    });
    m_againNotice->open();
}

void ConsoleWindow::dropAgainNotice()
{
    if (!m_againNotice)
        return;
    m_againNotice->disconnect(this);
    m_againNotice->close();
    m_againNotice = nullptr;
}

void ConsoleWindow::startNextRun()
{
    startRun({});
}

void ConsoleWindow::startRun(const QStringList &otherArguments)
{
    // Asked first: a relay found gone leaves the last run's verdict as it was.
    if (!(otherArguments.isEmpty() ? m_relay->runAgain() : m_relay->runWithArguments(otherArguments))) {
        relayGone();
        return;
    }
    m_ended = false;
    m_lastLine->release();
    m_stopping = false;
    m_readProtected = false;
    m_oversizeStopped = false;
    m_runArguments = otherArguments.isEmpty() ? m_arguments : otherArguments;
    showCommandLine(m_runArguments);
    m_buffer = console::TerminalBuffer();
    m_sample = console::OutputSample();
    m_timeLeft = console::TimeLeft();
    m_percent.reset();
    m_imageSize.reset();
    m_bytesNotShown = 0;
    m_viewLostStart = false;
    m_output->clear();
    m_progress->setValue(0);
    m_rateLine->clear();
    m_rateLine->hide();
    showRecordText(QString());
    m_outputFoldChosen = false;
    showOutputFolded(false);
    m_outputToggle->hide();
    m_verdict->show(VerdictPanel::State::Running, console::runningStatus(m_program));
    m_runClock.restart();
    m_automatic->runStarted();
    updateTitle();
    updateButtons();
    m_output->setFocus(Qt::OtherFocusReason);
}

QString ConsoleWindow::shownOutput() const
{
    const QString shown = m_output->toPlainText();
    if (!m_viewLostStart)
        return shown;
    // The note of output the relay left out may have gone with the start, so it is repeated here.
    QStringList notes{console::startLeftOutNote()};
    if (m_bytesNotShown > 0)
        notes << console::notShownNote(m_bytesNotShown);
    return notes.join(u'\n') + u'\n' + shown;
}

QString ConsoleWindow::logText() const
{
    console::ConsoleLog log;
    log.program = m_program;
    log.arguments = m_runArguments;
    log.firmwarePath = flashjob::firmwareArgument(m_runArguments);
    if (!log.firmwarePath.isEmpty()) {
        // An ended write names the file as it was read when the tool was done with it, which a
        // rebuild since then does not change.
        log.firmwareSha256 = m_ended && m_writtenSha256 ? m_writtenSha256 : console::firmwareSha256(log.firmwarePath);
        log.firmwareGone = !log.firmwareSha256 && !QFileInfo::exists(log.firmwarePath);
    }
    log.output = shownOutput();
    if (m_ended) {
        log.verdictHeading = m_verdict->heading();
        log.verdictDetail = m_verdict->detail();
        if (!m_verdict->command().isEmpty())
            log.verdictDetail += u'\n' + m_verdict->command();
    }
    return console::consoleLogText(log);
}

void ConsoleWindow::noteInRecord(const QString &line)
{
    m_relay->noteInRecord(line);
}

void ConsoleWindow::copyLog()
{
    QGuiApplication::clipboard()->setText(logText());
}

void ConsoleWindow::saveLog()
{
    const QString suggested = QStringLiteral("stm32flash-%1-%2.log")
                                  .arg(QFileInfo(m_port).fileName(),
                                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    auto *dialog = new QFileDialog(this, tr("Save log"), suggested, tr("Text files (*.log *.txt);;All files (*)"));
    dialog->setObjectName(QStringLiteral("saveLogDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, &ConsoleWindow::saveLogTo);
    dialog->open();
}

void ConsoleWindow::saveLogTo(const QString &path)
{
    QSaveFile file(path);
    const QByteArray text = logText().toUtf8();
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return;
    auto *failure = new QMessageBox(QMessageBox::Warning, windowTitle(),
                                    tr("The log could not be saved to %1: %2").arg(path, file.errorString()),
                                    QMessageBox::Ok, this);
    failure->setObjectName(QStringLiteral("notice"));
    failure->setAttribute(Qt::WA_DeleteOnClose);
    failure->open();
}

void ConsoleWindow::addToHistory(const console::RunHistory::Run &run)
{
    m_historyModel->add(run);
    const int row = m_historyModel->rowCount() - 1;
    const QFont font = m_historyView->font();
    // The number column widens as the numbers gain a digit, the mark column for a longer mark: each
    // a few times in a console's life.
    const QString number = m_historyModel->history().cell(row, console::RunHistory::Number);
    const QString outcome = m_historyModel->history().cell(row, console::RunHistory::Outcome);
    for (const auto &[column, text] : {std::pair(console::RunHistory::Number, QString(number.size(), u'0')),
                                       std::pair(console::RunHistory::Outcome, outcome)}) {
        const int width = historyColumnWidth(font, text);
        if (width > m_historyView->columnWidth(column))
            m_historyView->setColumnWidth(column, width);
    }
    // The history shows up to a few runs and scrolls past them: it never takes more of the console.
    constexpr int historyRowsShown = 3;
    m_historyView->setFixedHeight(m_historyView->verticalHeader()->defaultSectionSize()
                                  * std::min(row + 1, historyRowsShown));
    m_historyView->show();
    // A first run's totals say no more than its verdict and the title.
    m_totals->setText(m_historyModel->history().countText());
    m_totals->setVisible(m_historyModel->rowCount() > 1);
    // The latest run shows; the earlier ones are a scroll away.
    m_historyView->scrollToBottom();
}

void ConsoleWindow::updateTitle()
{
    setWindowTitle(console::consoleTitle(m_port, !m_ended, m_percent, history()));
    setAccessibleName(windowTitle());
    m_stopQuestion->setTitle(windowTitle());
}

void ConsoleWindow::updateButtons()
{
    m_againButton->setEnabled(m_ended && !m_relayGone);
    m_stopButton->setVisible(!m_ended);
    // With the relay gone no run can start, by hand or by itself.
    if (m_relayGone)
        m_automaticBox->setChecked(false);
    m_automaticBox->setEnabled(!m_relayGone);
    m_removeProtectionButton->setVisible(m_ended && !m_relayGone && m_readProtected);
}
