#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class ScanField;

// At Write, on a station whose numbers come from a barcode: asks for the first board's before
// anything starts. The boards after it are scanned in the console. A scanner's burst ending in Enter
// accepts at once; a value typed by hand needs OK, so that a half-typed number is never written.
class ScanDialog : public QDialog
{
    Q_OBJECT
public:
    // The question for the station this program writes for; none where its numbers do not come from
    // a barcode.
    static ScanDialog *forThisStation(QWidget *parent);

    // Shows the question modally: the accepted value, or none when cancelled.
    std::optional<QString> ask();

private:
    ScanDialog(ScanField *field, QWidget *parent);
    void take();

    ScanField *m_field;
    QString m_value;
};
