#include "recordline.h"

#include <QCoreApplication>

RecordLine::RecordLine(QWidget *parent)
    : ElidingLabel(parent)
{
    setObjectName(QStringLiteral("recordPath"));
    setAccessibleName(QCoreApplication::translate("ConsoleWindow", "Run record"));
    setTextFormat(Qt::PlainText);
    // A long path must not widen the window after it has been placed beside the others: on a line
    // of its own, the folder gives way and the file name has the room it needs.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void RecordLine::showPath(const QString &path)
{
    const QString text = QCoreApplication::translate("ConsoleWindow", "Recorded in %1").arg(path);
    const qsizetype nameStart = text.indexOf(path) + path.lastIndexOf(u'/') + 1;
    setFullText(text, text.size() - nameStart);
}

void RecordLine::showNotRecorded(const QString &why)
{
    setFullText(QCoreApplication::translate("ConsoleWindow", "Not recorded: %1").arg(why));
}

void RecordLine::showNotLogged(const QString &why)
{
    const QString recorded = fullText();
    setFullText((recorded.isEmpty() ? QString() : recorded + QStringLiteral("  "))
                + QCoreApplication::translate("ConsoleWindow", "Not in the bench log: %1").arg(why));
}

void RecordLine::forgetRun()
{
    setFullText(QString());
}
