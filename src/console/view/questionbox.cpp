/*
 * Opens a message box without blocking and passes the button pressed to a callback.
 */
#include "questionbox.h"

#include <QPushButton>

QMessageBox *openQuestion(QWidget *window, const QuestionBox &question, QObject *receiver,
                          const std::function<void(QMessageBox::StandardButton)> &answered)
{
    auto *box = new QMessageBox(question.icon, window->windowTitle(), question.text, question.buttons, window);
    box->setObjectName(question.objectName);
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(question.defaultButton);
    // A caption needs Ok among the buttons: button() returns null for one the box does not have.
    if (!question.okCaption.isEmpty())
        box->button(QMessageBox::Ok)->setText(question.okCaption);
    // The box deletes itself once closed, so a caller that keeps the returned pointer needs a
    // QPointer.
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (answered)
        QObject::connect(box, &QMessageBox::finished, receiver ? receiver : window,
                         [box, answered] { answered(box->standardButton(box->clickedButton())); });
    box->open();
    return box;
}
