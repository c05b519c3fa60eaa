#include "scandialog.h"

#include "scanfield.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ScanDialog *ScanDialog::forThisStation(QWidget *parent)
{
    const QString okCaption = tr("OK");
    ScanField *field = ScanField::forThisStation(okCaption, nullptr);
    return field ? new ScanDialog(field, parent) : nullptr;
}

ScanDialog::ScanDialog(ScanField *field, QWidget *parent)
    : QDialog(parent)
    , m_field(field)
{
    setObjectName(QStringLiteral("scanDialog"));
    setWindowTitle(tr("Scan the board's barcode"));
    setAccessibleName(tr("Serial number of the board to write"));
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("scanOk"));
    ok->setAccessibleName(tr("Write the board with this serial number"));
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("scanCancel"));
    cancel->setAccessibleName(tr("Cancel the write"));
    // The Enter that ends a scan belongs to the field, which tells a scanner from a hand: no button
    // may take it as a press of OK.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_field);
    layout->addLayout(buttons);
    setMinimumWidth(360);
    connect(m_field, &ScanField::burstScanned, this, &ScanDialog::take);
    connect(ok, &QPushButton::clicked, this, &ScanDialog::take);
    connect(cancel, &QPushButton::clicked, this, &ScanDialog::reject);
}

void ScanDialog::take()
{
    // The field checks the value again and says why where it refuses it; the question stays open.
    const QString value = m_field->takeValue();
    if (value.isEmpty())
        return;
    m_value = value;
    accept();
}

std::optional<QString> ScanDialog::ask()
{
    m_value.clear();
    m_field->setFocus(Qt::OtherFocusReason);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_value;
}
