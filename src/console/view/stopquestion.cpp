/*
 * Keeps at most one stop question open, tracked by a QPointer that turns null when the box is
 * deleted. The answer reads m_after when it is given, so a later ask can still change what Yes
 * does.
 */
#include "stopquestion.h"

#include "consoletext.h"
#include "questionbox.h"
#include "windowplacement.h"

#include <QMessageBox>

StopQuestion::StopQuestion(const QString &program, QWidget *window)
    : QObject(window)
    , m_program(program)
    , m_window(window)
{
}

void StopQuestion::ask(After after)
{
    // Close asked as well: the window goes once the tool is stopped.
    if (after == After::CloseWindow)
        m_after = After::CloseWindow;
    // Stop and then Close gives CloseWindow; Close and then Stop leaves it so.
    if (m_question) {
        bringForward(m_question);
        return;
    }
    m_after = after;
    const QuestionBox question{QMessageBox::Question, QStringLiteral("stopQuestion"), console::stopQuestion(m_program),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No, {}};
    m_question = openQuestion(m_window, question, this, [this](QMessageBox::StandardButton answer) {
        if (answer == QMessageBox::Yes)
            emit stopConfirmed(m_after);
    });
}

void StopQuestion::drop()
{
    if (!m_question)
        return;
    // Disconnected first, as closing the box emits finished, which would count as an answer.
    m_question->disconnect(this);
    m_question->close();
}

void StopQuestion::setTitle(const QString &title)
{
    if (m_question)
        m_question->setWindowTitle(title);
}
