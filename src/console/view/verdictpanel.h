#pragma once

#include <QFrame>

class QLabel;

// How the run stands, under the output: a heading with an icon and a colour that agree, and below
// it the detail and the hint. Success and failure differ in icon shape and words as well as colour,
// and a screen reader hears the verdict as an alert.
class VerdictPanel : public QFrame
{
    Q_OBJECT
public:
    // Succeeded: written and read back; Unverified: written, with no read-back asked for.
    enum class State { Running, Succeeded, Unverified, Failed };

    explicit VerdictPanel(QWidget *parent = nullptr);

    void show(State state, const QString &detail);
    State state() const { return m_state; }
    QString heading() const;
    QString detail() const;
    // The heading, where keyboard focus goes when the verdict comes.
    QWidget *focusTarget() const;

private:
    State m_state = State::Running;
    QLabel *m_icon;
    QLabel *m_heading;
    QLabel *m_detail;
};
