#pragma once

#include "linerun.h"
#include "runfilter.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QDateTimeEdit;

// Which runs the view counts: today, this shift or a chosen range, one firmware or all, one station
// or all.
class FilterBar : public QWidget
{
    Q_OBJECT
public:
    explicit FilterBar(QWidget *parent = nullptr);

    enum class Period { Today, ThisShift, Range };
    void choosePeriod(Period period);
    void chooseRange(const QDateTime &from, const QDateTime &to);
    // The firmware and stations the runs name, offered in the combos; the choice stays where it can.
    void offerChoicesFrom(const QList<LineRun> &runs);
    void offerStation(const QString &station);
    RunFilter filter(const QDateTime &now) const;

signals:
    void changed();

private:
    void periodChosen();

    QComboBox *m_period;
    QDateTimeEdit *m_from;
    QDateTimeEdit *m_to;
    QComboBox *m_firmware;
    QComboBox *m_station;
};
