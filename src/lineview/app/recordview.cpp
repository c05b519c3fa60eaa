/*
 * Shows one failure's record as a text with a note above it. showRecordOf either says which
 * station has the record or reads it through readRecord; text and note read the widgets back, so
 * no second copy has to be kept in step.
 */
#include "recordview.h"

#include "recordfile.h"

#include <QLabel>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

RecordView::RecordView(QString thisStation, QWidget *parent)
    : QWidget(parent), m_thisStation(std::move(thisStation)), m_note(new QLabel(this)), m_text(new QPlainTextEdit(this))
{
    m_note->setObjectName(QStringLiteral("recordNote"));
    m_note->setWordWrap(true);
    m_note->setText(tr("Activate a failure to read its record here."));
    m_text->setObjectName(QStringLiteral("record"));
    m_text->setAccessibleName(tr("Record of the chosen failure"));
    m_text->setReadOnly(true);
    // Unwrapped and in a fixed font, so that the record's lines and columns stay as written.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_note);
    layout->addWidget(m_text, 1);
}

void RecordView::showRecordOf(const LineRun &run)
{
    // Cleared before the early return below, or the previous record would stay under another run's
    // note.
    m_text->clear();
    // A record is kept on the PC of the station that wrote the board.
    if (run.station != m_thisStation) {
        m_note->setText(tr("The record of this run is on the PC of station %1: %2").arg(run.station, run.record));
        return;
    }
    const RecordText record = readRecord(run.record);
    // The note is the record's path, or the reason when reading met a problem.
    m_note->setText(record.problem.isEmpty() ? run.record : record.problem);
    m_text->setPlainText(record.text);
}

QString RecordView::text() const
{
    return m_text->toPlainText();
}

QString RecordView::note() const
{
    return m_note->text();
}
