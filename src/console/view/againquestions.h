#pragma once

#include <QObject>
#include <QStringList>

class QMessageBox;
class QWidget;

namespace console {
class RunModel;
}

// What the console asks before it runs again, one question at a time: the power-cycle reminder
// before the next board, whether to write a firmware file that has changed since the last run, and
// whether to lift a chip's read protection, which erases it whole.
class AgainQuestions : public QObject
{
    Q_OBJECT
public:
    AgainQuestions(console::RunModel *run, QWidget *window);

    // The same command again, after the questions its firmware raises.
    void writeAgain();
    // After a write that the chip's read protection refused.
    void removeProtection();
    bool isAsking() const { return m_againNotice || m_protectionQuestion; }
    // A window that is gone starts nothing: its reminder goes, unanswered.
    void dropAgainNotice();

signals:
    // A run is confirmed: the write again where the arguments are empty, or a run of these.
    void runConfirmed(const QStringList &otherArguments);

private:
    // reminder: the power-cycle reminder, whose Ok starts the next run; otherwise a refusal, whose Ok
    // only closes it.
    void showAgainNotice(const QString &text, bool reminder);
    void askAboutChangedFirmware(const QString &currentSha256);

    console::RunModel *const m_run;
    QWidget *const m_window;
    QMessageBox *m_againNotice = nullptr;
    QMessageBox *m_protectionQuestion = nullptr;
};
