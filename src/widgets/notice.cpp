/*
 * Shows a text in a modal message box once its carriage returns have become line feeds.
 */
#include "notice.h"

#include "applicationtitle.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

void showNotice(QWidget *owner, const QString &text)
{
    const QString title = flashjob::applicationTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QMessageBox notice(QMessageBox::NoIcon, title, noticeDisplayText(text), QMessageBox::Ok, owner);
    notice.setObjectName(QStringLiteral("notice"));
    // Otherwise a text with angle brackets could be taken for rich text.
    notice.setTextFormat(Qt::PlainText);
    notice.exec();
}

QString noticeDisplayText(const QString &text)
{
    QString display = text;
    // Pairs go first: the other way round, each "\r\n" would become two line feeds and show an
    // empty line.
    display.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    display.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return display;
}
