#include "commandlabel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace {

// Line breaking would take a hyphen, a slash or a comma for a place to break: a word joiner between
// every two characters of a word leaves the blanks as the only ones.
QString unbreakableWords(const QString &command)
{
    QString shown;
    shown.reserve(command.size() * 2);
    for (qsizetype i = 0; i < command.size(); ++i) {
        if (i > 0 && !command.at(i).isSpace() && !command.at(i - 1).isSpace())
            shown += QChar(u'\u2060');
        shown += command.at(i);
    }
    return shown;
}

} // namespace

CommandLabel::CommandLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFocusPolicy(Qt::StrongFocus);
    // Selected by hand, the text would carry the joiners into a terminal: Ctrl+C copies it whole.
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void CommandLabel::setCommand(const QString &command)
{
    m_command = command;
    setText(unbreakableWords(command));
    setAccessibleDescription(command);
    setToolTip(command);
}

void CommandLabel::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(m_command);
        return;
    }
    QLabel::keyPressEvent(event);
}
