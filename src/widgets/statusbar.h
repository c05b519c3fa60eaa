#pragma once

#include <QStatusBar>

class ElidingLabel;

// A status bar with a single text panel that fills its width.
class StatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);

    QString panelText() const;
    void setPanelText(const QString &text);

private:
    ElidingLabel *m_panel;
};
