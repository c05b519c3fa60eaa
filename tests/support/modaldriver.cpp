/*
 * A timer looks every 10 ms for an active modal message box; the first poll that finds one records
 * it and then dismisses it. This works while the code under test blocks in the box's exec(),
 * because that runs an event loop in which the timer still fires.
 */
#include "modaldriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

ModalDriver::ModalDriver(Dismissal dismissal, QObject *parent)
    : QObject(parent)
    , m_dismissal(dismissal)
{
    connect(&m_timer, &QTimer::timeout, this, &ModalDriver::poll);
    m_timer.start(10);
}

ModalDriver::ModalDriver(QMessageBox::StandardButton answer, QObject *parent)
    : ModalDriver(Dismissal::OkButton, parent)
{
    m_answer = answer;
}

void ModalDriver::poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box->property("seenByModalDriver").toBool())
        return;
    // Marked before onShown and the dismissal, so that a poll() entered again from an event loop
    // they run passes this box over.
    box->setProperty("seenByModalDriver", true);
    titles << box->windowTitle();
    texts << box->text();
    if (onShown)
        onShown();
    switch (m_dismissal) {
    case Dismissal::OkButton:
        box->button(m_answer)->click();
        break;
    case Dismissal::EscapeKey:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case Dismissal::CloseButton:
        box->close();
        break;
    case Dismissal::YesButton:
        box->button(QMessageBox::Yes)->click();
        break;
    case Dismissal::NoButton:
        box->button(QMessageBox::No)->click();
        break;
    }
}
