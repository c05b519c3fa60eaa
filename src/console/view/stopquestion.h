#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QMessageBox;
class QWidget;

// The one question a console asks before it stops the tool, whether Stop, Escape or Close asked
// for it: it does not block, so the window goes on showing output, and while it is open a further
// ask brings it forward. No is the default: a key pressed by mistake stops nothing.
class StopQuestion : public QObject
{
    Q_OBJECT
public:
    enum class After { KeepOpen, CloseWindow };

    StopQuestion(const QString &program, QWidget *window);

    // Asked for by Close as well as Stop: the window closes once the tool is stopped.
    void ask(After after);
    // The tool has ended by itself: the question goes unanswered.
    void drop();
    // The question names the console as it is now, not as it was when it opened.
    void setTitle(const QString &title);

signals:
    // Yes was answered while the tool still runs.
    void stopConfirmed(After after);

private:
    const QString m_program;
    QWidget *const m_window;
    QPointer<QMessageBox> m_question;
    After m_after = After::KeepOpen;
};
