#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

namespace console {
class AutomaticWrite;
}

// "Write each board as it is plugged in", and what automatic mode waits for as it goes.
class AutomaticRow : public QWidget
{
    Q_OBJECT
public:
    AutomaticRow(console::AutomaticWrite *automatic, QWidget *parent = nullptr);

    // With the relay gone no run can start, by hand or by itself.
    void relayGone();

private:
    void showStatus();

    console::AutomaticWrite *const m_automatic;
    QCheckBox *m_box;
    QLabel *m_status;
};
