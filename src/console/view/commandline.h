#pragma once

#include <QLineEdit>
#include <QStringList>

// The command of a run: whole in the tooltip and for a screen reader, and on the line as far as it
// fits, fitted again on each resize.
class CommandLine : public QLineEdit
{
    Q_OBJECT
public:
    CommandLine(const QString &program, const QFont &font, QWidget *parent = nullptr);

    void showCommand(const QStringList &arguments);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();

    const QString m_program;
    QStringList m_arguments;
};
