/*
 * Shows a checkbox that switches automatic writing on and off, with a status text beside it.
 * Toggling the box calls the automatic writer; in return, the writer's change signal makes the row
 * fetch the current status, and the label hides while that is empty.
 */
#include "automaticrow.h"

#include "automaticwrite.h"
#include "partlayout.h"
#include "tickcheckbox.h"

#include <QCoreApplication>
#include <QLabel>

AutomaticRow::AutomaticRow(console::AutomaticWrite *automatic, QWidget *parent)
    : QWidget(parent)
    , m_automatic(automatic)
    , m_box(new TickCheckBox(QCoreApplication::translate("ConsoleWindow", "Write each board as it is plugged in"), this))
    , m_status(new QLabel(this))
{
    m_box->setObjectName(QStringLiteral("automaticWrite"));
    m_box->setToolTip(QCoreApplication::translate(
        "ConsoleWindow", "Write the same file to each board plugged in on this port, with no reminder"));
    m_status->setObjectName(QStringLiteral("automaticStatus"));
    m_status->setAccessibleName(QCoreApplication::translate("ConsoleWindow", "Automatic write"));
    m_status->setTextFormat(Qt::PlainText);
    // With its width hint ignored, a long status cannot widen the window; the tooltip holds the
    // whole text.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_status->hide();

    QBoxLayout *layout = partLayout(this, QBoxLayout::LeftToRight);
    layout->addWidget(m_box);
    layout->addWidget(m_status, 1);
    connect(m_box, &QCheckBox::toggled, automatic, &console::AutomaticWrite::setOn);
    connect(automatic, &console::AutomaticWrite::statusChanged, this, &AutomaticRow::showStatus);
}

void AutomaticRow::relayGone()
{
    // Unchecking a checked box emits toggled, which switches automatic mode off too.
    m_box->setChecked(false);
    m_box->setEnabled(false);
}

void AutomaticRow::showStatus()
{
    const QString status = m_automatic->status();
    m_status->setText(status);
    m_status->setToolTip(status);
    m_status->setAccessibleDescription(status);
    m_status->setVisible(!status.isEmpty());
}
