/*
 * Builds a row of buttons that only report their clicks as signals; what a click does is up to
 * whoever is connected. One local helper makes them all alike, and the order of its calls is their
 * order from left to right. Three of them are kept, as their state follows the run model, but only
 * when follow() is called: the owner has to call it after a change in the run.
 */
#include "consolebuttons.h"

#include "consolecaptions.h"
#include "partlayout.h"
#include "runmodel.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>

ConsoleButtons::ConsoleButtons(const QString &program, QWidget *parent)
    : QWidget(parent)
{
    QBoxLayout *layout = partLayout(this, QBoxLayout::LeftToRight);
    layout->addStretch(1);
    const auto add = [this, layout](const QString &text, const QString &name, const QString &toolTip,
                                    void (ConsoleButtons::*clicked)()) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(name);
        // A screen reader gets "Save log" for "Save log…".
        button->setAccessibleName(QString(text).remove(QChar(u'\u2026')));
        button->setAutoDefault(true);
        button->setToolTip(toolTip);
        // Remove read protection goes where the window places it.
        if (clicked != &ConsoleButtons::removeProtectionClicked)
            layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, clicked);
        return button;
    };
    add(QCoreApplication::translate("ConsoleWindow", "Copy log"), QStringLiteral("copyLogButton"),
        QCoreApplication::translate("ConsoleWindow",
                                    "Copy the command, the firmware, the output and the result to the clipboard"),
        &ConsoleButtons::copyLogClicked);
    add(QCoreApplication::translate("ConsoleWindow", "Save log…"), QStringLiteral("saveLogButton"),
        QCoreApplication::translate("ConsoleWindow",
                                    "Save the command, the firmware, the output and the result as a text file"),
        &ConsoleButtons::saveLogClicked);
    m_again = add(console::writeAgainCaption(), QStringLiteral("writeAgainButton"),
                  QCoreApplication::translate("ConsoleWindow", "Write the same file again, to the next board (Ctrl+R)"),
                  &ConsoleButtons::writeAgainClicked);
    m_removeProtection =
        add(console::removeProtectionCaption(), QStringLiteral("removeProtectionButton"),
            QCoreApplication::translate("ConsoleWindow", "Lift the chip's read protection, which erases the whole chip"),
            &ConsoleButtons::removeProtectionClicked);
    // Only the file name goes into the tooltip: a program at "/usr/bin/tool" is shown as "tool".
    m_stop = add(QCoreApplication::translate("ConsoleWindow", "Stop"), QStringLiteral("stopButton"),
                 QCoreApplication::translate("ConsoleWindow", "Stop %1 (Escape)").arg(QFileInfo(program).fileName()),
                 &ConsoleButtons::stopClicked);
    add(QCoreApplication::translate("ConsoleWindow", "Close"), QStringLiteral("closeButton"), QString(),
        &ConsoleButtons::closeClicked);
}

void ConsoleButtons::follow(const console::RunModel &run)
{
    // Write again is greyed out but keeps its place in the row, while the other two disappear:
    // Stop once the run has ended, Remove read protection unless a new run may start and the chip
    // was found read-protected.
    m_again->setEnabled(run.mayStartAgain());
    m_stop->setVisible(!run.hasEnded());
    m_removeProtection->setVisible(run.mayStartAgain() && run.readProtected());
}

void ConsoleButtons::explainAgain(const QString &why)
{
    m_again->setToolTip(why);
}
