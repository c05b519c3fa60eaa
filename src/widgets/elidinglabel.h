#pragma once

#include <QLabel>

// A one-line label that keeps its whole text and shows what fits, eliding in the middle, with the
// whole text as its tooltip.
class ElidingLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget *parent = nullptr);

    QString fullText() const;
    void setFullText(const QString &text);

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showElided();

    QString m_fullText;
};
