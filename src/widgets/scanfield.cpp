/*
 * Takes the next board's serial number from a line edit and tells a scanner from a hand by the
 * timing of the keys. The event filter keeps the longest gap between key presses. Enter runs
 * entered(), which puts the value through refusal(), stores it in m_accepted and, after a fast
 * burst, emits burstScanned(). takeValue() then hands the value over and empties the field,
 * checking again only where the text differs from m_accepted.
 */
#include "scanfield.h"

#include "benchlog.h"
#include "serialledger.h"
#include "station.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ScanField::ScanField(const serialnumber::Numbering &numbering, std::string ledgerPath, QString writeCaption,
                     QWidget *parent)
    : QWidget(parent)
    , m_numbering(numbering)
    , m_ledgerPath(std::move(ledgerPath))
    , m_writeCaption(std::move(writeCaption))
    , m_edit(new QLineEdit(this))
    , m_note(new QLabel(this))
{
    setObjectName(QStringLiteral("scanField"));
    auto *label = new QLabel(tr("Serial number:"), this);
    m_edit->setObjectName(QStringLiteral("scanValue"));
    m_edit->setAccessibleName(tr("Serial number of the next board"));
    m_edit->setPlaceholderText(tr("Scan the board's barcode"));
    m_edit->setMaxLength(64);
    label->setBuddy(m_edit);
    setFocusProxy(m_edit);
    m_note->setObjectName(QStringLiteral("scanNote"));
    m_note->setAccessibleName(tr("Serial number note"));
    // The note repeats what was typed or scanned, which must not be read as markup.
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_edit, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(m_note);
    // The filter sees a key before the line edit does, so the gap before Enter is already counted
    // when returnPressed calls entered().
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::returnPressed, this, &ScanField::entered);
}

ScanField *ScanField::forThisStation(const QString &writeCaption, QWidget *parent)
{
    const station::StationRead read = station::readStation();
    const std::string state = runlog::stateDirectory();
    // The numbering is optional and has to be tested before its source is read. Without a state
    // folder there is no ledger path, so that gives nullptr too.
    if (read.state != station::StationRead::State::Read || !read.station.numbering
        || read.station.numbering->source != serialnumber::Numbering::Source::Barcode || state.empty())
        return nullptr;
    return new ScanField(*read.station.numbering, serialnumber::SerialLedger::pathFor(state, read.station.name),
                         writeCaption, parent);
}

bool ScanField::eventFilter(QObject *watched, QEvent *event)
{
    // Each key's distance from the one before, the Enter's included: a scanner's are all short.
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        // A key into an empty field, or over a text selected whole, begins a new value, and the
        // pause before it does not count. A refusal leaves the text selected, so the next scan
        // replaces it and is timed afresh.
        const bool first = m_edit->text().isEmpty() || m_edit->selectedText() == m_edit->text();
        if (first || !m_lastKey.isValid())
            m_longestGapMs = 0;
        else
            m_longestGapMs = qMax(m_longestGapMs, m_lastKey.elapsed());
        m_lastKey.start();
    }
    return QWidget::eventFilter(watched, event);
}

// The value must first read as a number in the station's format; only that number can be compared
// with the ledger's states. The first check to fail gives the message.
QString ScanField::refusal(const QString &value) const
{
    const serialnumber::Scanned scanned = serialnumber::readScanned(m_numbering.format, value.toStdString());
    if (!scanned.number)
        return tr("Refused: %1 is not a serial number of this station: %2.")
            .arg(value, QString::fromStdString(scanned.problem));
    serialnumber::SerialLedger ledger(m_ledgerPath);
    const std::string problem = serialnumber::scannedNumberProblem(m_numbering, ledger.states(), *scanned.number);
    return problem.empty() ? QString() : tr("Refused: %1.").arg(QString::fromStdString(problem));
}

void ScanField::entered()
{
    const QString value = m_edit->text().trimmed();
    // Gaps of 10, 12 and 8 ms leave a longest gap of 12, within the 50 allowed; a single pause of
    // 200 ms among them makes the value a typed one.
    const bool burst = m_longestGapMs <= burstGapMs && m_lastKey.isValid() && m_lastKey.elapsed() <= burstGapMs;
    m_lastKey.invalidate();
    // Forgotten before the checks, so that an empty or refused entry leaves no earlier acceptance
    // behind.
    m_accepted.clear();
    if (value.isEmpty())
        return;
    if (const QString why = refusal(value); !why.isEmpty()) {
        say(why);
        m_edit->selectAll();
        return;
    }
    // Set before the signal: a slot that calls takeValue() directly then finds the value accepted.
    m_accepted = value;
    if (burst) {
        say(tr("Scanned: %1.").arg(value));
        emit burstScanned();
    } else {
        say(tr("Typed: %1. Press %2 to write this board.").arg(value, m_writeCaption));
    }
}

QString ScanField::takeValue()
{
    // A value changed after it was accepted is taken as it stands now, checked again.
    const QString value = m_edit->text().trimmed();
    if (value.isEmpty()) {
        say(tr("Scan the board's barcode first: this station writes each board with the number it gives."));
        m_edit->setFocus(Qt::OtherFocusReason);
        return {};
    }
    // A value that was never ended with Enter differs from the empty m_accepted and gets its first
    // check here.
    if (value != m_accepted) {
        if (const QString why = refusal(value); !why.isEmpty()) {
            say(why);
            m_edit->selectAll();
            return {};
        }
    }
    // With both emptied, a second call finds no value and returns an empty string, so one scan
    // serves one board.
    m_accepted.clear();
    m_edit->clear();
    say(tr("Writing the board with serial number %1.").arg(value));
    return value;
}

void ScanField::say(const QString &text)
{
    m_note->setText(text);
}
