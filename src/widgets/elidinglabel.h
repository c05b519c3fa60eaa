#pragma once

#include <QLabel>

// A one-line label that keeps its whole text and shows what fits, eliding in the middle, with the
// whole text as its tooltip. The text's end may be kept whole, as a path keeps its file name: the
// rest gives way for it, and the label is never narrower than that end.
class ElidingLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget *parent = nullptr);

    QString fullText() const;
    // wholeEnd: how many of the text's last characters always show.
    void setFullText(const QString &text, qsizetype wholeEnd = 0);

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showElided();

    QString m_fullText;
    qsizetype m_wholeEnd = 0;
};
