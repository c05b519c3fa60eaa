#pragma once

#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

// Watches for modal message boxes and dismisses each one as a user would, recording its title and
// text first. onShown runs while the box is still open. A question is answered with the button given.
class ModalDriver : public QObject
{
    Q_OBJECT
public:
    enum class Dismissal { OkButton, EscapeKey, CloseButton, YesButton, NoButton };

    explicit ModalDriver(Dismissal dismissal = Dismissal::OkButton, QObject *parent = nullptr);
    explicit ModalDriver(QMessageBox::StandardButton answer, QObject *parent = nullptr);

    QStringList titles;
    QStringList texts;
    std::function<void()> onShown;

private:
    void poll();

    Dismissal m_dismissal;
    // The button that Dismissal::OkButton clicks: OK, unless the answer to a question is given.
    QMessageBox::StandardButton m_answer = QMessageBox::Ok;
    QTimer m_timer;
};
