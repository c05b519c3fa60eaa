#pragma once

#include "terminalbuffer.h"

#include <QPlainTextEdit>

class QTimer;

// The tool's output as a terminal shows it, while it comes: gathered for a moment before it reaches
// the view, its latest lines only, and whoever reads further up keeps their place.
class OutputPane : public QPlainTextEdit
{
    Q_OBJECT
public:
    OutputPane(const QFont &font, QWidget *parent = nullptr);

    void take(const QByteArray &bytes);
    // This many bytes were left out by the relay, the window being behind.
    void noteLeftOut(qint64 bytes);
    // Shows what has come so far now.
    void showNow();
    // The output is whole: its last line, unfinished as it may be, shows now, and the memory its
    // flood left freed goes back to the system.
    void finish();
    // Empty, for the next run.
    void restart();
    bool followsEnd() const;
    // The output as shown, after a note of what the view no longer holds.
    QString shownOutput() const;

signals:
    // The latest progress the tool reported, 0 to 100.
    void progressed(double percent);

private:
    // Returns how many of the oldest lines made way for the new ones.
    int writeLines(const QStringList &completedLines, const QString &currentLine);

    console::TerminalBuffer m_buffer;
    QTimer *m_showTimer;
    qint64 m_bytesNotShown = 0;
    bool m_lostStart = false;
};
