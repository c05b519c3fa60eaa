#include "visualstyle.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

void applyVisualStyle(QApplication &application, const QString &resourcePath)
{
    QFile sheet(resourcePath);
    if (!sheet.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QMessageBox::critical(nullptr, application.applicationName(),
                              QStringLiteral("The visual style %1 could not be loaded: %2").arg(resourcePath, sheet.errorString()));
        return;
    }
    application.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}
