/*
 * Keeps one eliding label stretched over the bar; panelText() returns the text as it was set, even
 * where the display is cut short.
 */
#include "statusbar.h"

#include "elidinglabel.h"

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent)
    , m_panel(new ElidingLabel(this))
{
    m_panel->setObjectName(QStringLiteral("panel0"));
    addWidget(m_panel, 1);
}

QString StatusBar::panelText() const
{
    return m_panel->fullText();
}

void StatusBar::setPanelText(const QString &text)
{
    m_panel->setFullText(text);
}
