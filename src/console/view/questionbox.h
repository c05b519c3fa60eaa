#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

// A question or notice of the console: modal to its window and titled as the window is, its text
// shown as it stands, gone once answered.
struct QuestionBox
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString objectName; // for tests and for the window's own look-ups
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
    QString okCaption; // in place of Ok's own; empty for Ok
};

// answered: told which button was pressed, NoButton where the box was closed otherwise, for as long
// as receiver lives and stays connected to the box.
QMessageBox *openQuestion(QWidget *window, const QuestionBox &question, QObject *receiver = nullptr,
                          const std::function<void(QMessageBox::StandardButton)> &answered = {});
