#pragma once

#include "imagepatch.h"

#include <QElapsedTimer>
#include <QWidget>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;

// On a station whose serial numbers come from a barcode: where the next board's number is scanned,
// in the console before each further board and in the main window's question before the first.
// A keyboard-style scanner types the whole value in one burst, faster than any hand, and ends it with
// Enter: that fills the field and asks for the run at once (burstScanned). A value typed by hand is
// taken as well, and written only once the operator presses the button that writes. A value that is
// not a number of the station's format, or one already written at this station, is refused with why.
class ScanField : public QWidget
{
    Q_OBJECT
public:
    // Longer than this between two keys, or before the Enter, is a hand's typing, not a scanner's.
    static constexpr qint64 burstGapMs = 50;

    // ledgerPath: the station's ledger, to refuse a number it has written. writeCaption: the button
    // that writes a value typed by hand, as the field names it to the operator.
    ScanField(const serialnumber::Numbering &numbering, std::string ledgerPath, QString writeCaption,
              QWidget *parent = nullptr);

    // The field for the station this program writes for, where its numbers come from a barcode;
    // none elsewhere.
    static ScanField *forThisStation(const QString &writeCaption, QWidget *parent);

    // The value accepted for the next board, which the field then forgets; empty, with the field
    // saying why, when there is none.
    QString takeValue();

signals:
    // A scanner's burst ending in Enter gave a value that may be written.
    void burstScanned();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void entered();
    // Why the value cannot be the next board's number; empty when it can.
    QString refusal(const QString &value) const;
    void say(const QString &text);

    serialnumber::Numbering m_numbering;
    std::string m_ledgerPath;
    QString m_writeCaption;
    QLineEdit *m_edit;
    QLabel *m_note;
    QElapsedTimer m_lastKey;
    qint64 m_longestGapMs = 0;
    QString m_accepted;
};
