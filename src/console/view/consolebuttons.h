#pragma once

#include <QWidget>

class QPushButton;

namespace console {
class RunModel;
}

// The console's row of buttons: Copy log, Save log, Write again, Stop and Close; and Remove read
// protection, which the window places beside the command it runs. They take Enter as well as Space
// when they have the focus, as in a dialog.
class ConsoleButtons : public QWidget
{
    Q_OBJECT
public:
    ConsoleButtons(const QString &program, QWidget *parent = nullptr);

    QPushButton *removeProtectionButton() const { return m_removeProtection; }
    // Which buttons the run as it stands now offers.
    void follow(const console::RunModel &run);
    // Why Write again cannot be pressed any more.
    void explainAgain(const QString &why);

signals:
    void copyLogClicked();
    void saveLogClicked();
    void writeAgainClicked();
    void removeProtectionClicked();
    void stopClicked();
    void closeClicked();

private:
    QPushButton *m_again;
    QPushButton *m_removeProtection;
    QPushButton *m_stop;
};
