#pragma once

#include <QObject>

class QPlainTextEdit;

// Keeps the last line the tool wrote with words in it in view at the bottom of the output, once a
// run has ended: now, and each time the output changes size (the verdict, the history and the fold
// take and give back room), until the reader scrolls elsewhere. Scrolled to the very end, a small
// pane after the tool's last line ends would show blanks only.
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

    enum class State { Released, Kept };
    QPlainTextEdit *const m_output;
    State m_state = State::Released;
};
