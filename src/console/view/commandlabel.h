#pragma once

#include <QLabel>

// A command for the user to run, shown whole over as many lines as it needs: its lines break only
// between its words, never inside one ("-i", "rts,-rts", a path), and a word wider than the room
// stays whole. Copy (Ctrl+C, or a button that asks command())
// takes it as one line, as it runs; a screen reader gets it as the label's description.
class CommandLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CommandLabel(QWidget *parent = nullptr);

    void setCommand(const QString &command);
    QString command() const { return m_command; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_command;
};
