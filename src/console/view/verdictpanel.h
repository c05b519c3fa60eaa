#pragma once

#include <QFrame>

class CommandLabel;
class QLabel;
class QPushButton;

// How the run stands, under the output: a heading with an icon and a colour that agree, and below
// it the detail and the hint. Success and failure differ in icon shape and words as well as colour,
// and a screen reader hears the verdict as an alert.
class VerdictPanel : public QFrame
{
    Q_OBJECT
public:
    // Succeeded: written and read back; Unverified: written, with no read-back asked for.
    // ProtectionRemoved: the chip's read protection was lifted, which erased it.
    enum class State { Running, Succeeded, Unverified, Failed, ProtectionRemoved };

    explicit VerdictPanel(QWidget *parent = nullptr);

    // command: one the detail asks the user to run, shown whole below it with a Copy button; empty
    // for none.
    void show(State state, const QString &detail, const QString &command = {});
    State state() const { return m_state; }
    QString heading() const;
    QString detail() const;
    QString command() const;
    // A control of the window's that acts on the command, shown beside its Copy button.
    void placeBesideCommand(QWidget *control);
    // The heading, where keyboard focus goes when the verdict comes.
    QWidget *focusTarget() const;

private:
    State m_state = State::Running;
    QLabel *m_icon;
    QLabel *m_heading;
    QLabel *m_detail;
    QWidget *m_commandRow;
    CommandLabel *m_command;
    QPushButton *m_copyCommand;
};
