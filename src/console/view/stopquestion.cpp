#include "stopquestion.h"

#include "consoletext.h"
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
    if (m_question) {
        bringForward(m_question);
        return;
    }
    m_after = after;
    m_question = new QMessageBox(QMessageBox::Question, m_window->windowTitle(), console::stopQuestion(m_program),
                                 QMessageBox::Yes | QMessageBox::No, m_window);
    m_question->setObjectName(QStringLiteral("stopQuestion"));
    m_question->setDefaultButton(QMessageBox::No);
    m_question->setAttribute(Qt::WA_DeleteOnClose);
    QMessageBox *question = m_question;
    connect(question, &QMessageBox::finished, this, [this, question] {
        if (question->standardButton(question->clickedButton()) == QMessageBox::Yes)
            emit stopConfirmed(m_after);
    });
    m_question->open();
}

void StopQuestion::drop()
{
    if (!m_question)
        return;
    m_question->disconnect(this);
    m_question->close();
}

void StopQuestion::setTitle(const QString &title)
{
    if (m_question)
        m_question->setWindowTitle(title);
}
