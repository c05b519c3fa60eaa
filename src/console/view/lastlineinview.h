#pragma once

#include <QObject>

class QPlainTextEdit;
class QWidget;

// Keeps the output's end in view while the tool runs, as long as the reader is there, whatever
// changes the output's size or its lines; once the run has ended, the last line the tool wrote with
// words in it, at the bottom (scrolled to the very end, a small pane after the tool's last line
// ends would show blanks only), until the reader scrolls elsewhere.
class LastLineInView : public QObject
{
    Q_OBJECT
public:
    explicit LastLineInView(QPlainTextEdit *output);

    // The run has ended: the last line shows from now on, if the reader followed the output's end.
    void keepIfFollowed(bool followed);
    // A new run: its output follows its end as it comes.
    void release();
    // The output shows again, at its size of now.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bring();

    void scrolled(int value);
    void rangeChanged();

    // AtEnd: the reader follows the output's end; Elsewhere: the reader looks further up;
    // LastLineKept: the run has ended and its last written line is kept in view.
    enum class State { AtEnd, Elsewhere, LastLineKept };
    QPlainTextEdit *const m_output;
    QWidget *const m_viewport;
    State m_state = State::AtEnd;
};
