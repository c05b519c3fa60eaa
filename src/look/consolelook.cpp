/*
 * Supplies the console's accent colours and style sheets as plain values. No state is kept and
 * nothing is applied to a widget here; verdictStyleSheet() works with whichever accent it is
 * given.
 */
#include "consolelook.h"

namespace look {

QColor verdictSucceeded()
{
    return QColor(0x1b, 0x5e, 0x20);
}

QColor verdictFailed()
{
    return QColor(0xa4, 0x16, 0x1a);
}

QColor verdictRunning()
{
    return QColor(0x1f, 0x4e, 0x8c);
}

QString consoleStyleSheet()
{
    // The blue #1f4e8c is the value verdictRunning() returns, written out again here and in the
    // verdict sheet, so changing one leaves the others as they are.
    return QStringLiteral("QLineEdit, QPlainTextEdit { background: #ffffff; color: #1f2933;"
                          " border: 1px solid #5f7488; selection-background-color: #1f4e8c;"
                          " selection-color: #ffffff; }"
                          "QLineEdit:focus, QPlainTextEdit:focus { border: 2px solid #1f4e8c; }");
}

QString verdictStyleSheet(const QColor &accent)
{
    // One arg() fills every %1: QColor(0x1b, 0x5e, 0x20) becomes #1b5e20. On focus hintCommand
    // trades 1px border plus 1px padding for a 2px border, so its text does not shift.
    return QStringLiteral("#verdictPanel { background: #ffffff; border: 1px solid %1; border-left: 6px solid %1; }"
                          "#verdictPanel QLabel { background: #ffffff; color: #1f2933; border: none; }"
                          "#verdictPanel QLabel#verdictHeading { color: %1; }"
                          "#verdictPanel QLabel#verdict:focus { border: 2px solid #1f4e8c; }"
                          "#verdictPanel QLabel#verdictHeading:focus { background: #e3ebf6; }"
                          "#verdictPanel QLabel#hintCommand { background: #f4f6f8; color: #1f2933;"
                          " border: 1px solid #5f7488; padding: 1px; }"
                          "#verdictPanel QLabel#hintCommand:focus { border: 2px solid #1f4e8c; padding: 0px; }")
        .arg(accent.name());
}

} // namespace look
