#pragma once

#include "elidinglabel.h"

// Where the relay records the run, or why it does not: cut to the room there is, whole in the
// tooltip and for a screen reader. The record's file name, which tells one run's record from the
// next, shows whole; the folder gives way.
class RecordLine : public ElidingLabel
{
    Q_OBJECT
public:
    explicit RecordLine(QWidget *parent = nullptr);

    void showPath(const QString &path);
    void showNotRecorded(const QString &why);
    // After where the run is recorded, which stays: the record says why as well.
    void showNotLogged(const QString &why);
    // A new run, not recorded yet.
    void forgetRun();
};
