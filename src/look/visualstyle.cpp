#include "visualstyle.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPalette>

namespace {

// The sheet's colours for every role of the palette, in every state: window backgrounds and plain
// labels, scroll bars, tool tips and the dialogs, which the sheet names no colour for, take these
// rather than the desktop's. Under a dark desktop palette they would be dark between the sheet's
// light controls.
QPalette sheetPalette()
{
    const QColor window(0xf2, 0xf4, 0xf7);
    const QColor text(0x1b, 0x1b, 0x1b);
    const QColor white(0xff, 0xff, 0xff);
    const QColor accent(0x1e, 0x6f, 0xc0);
    const QColor disabledText(0x4b, 0x55, 0x63);
    // Sets every role, the bevels' shades worked out from the two colours.
    QPalette palette(window, window);
    for (const auto &[role, colour] :
         {std::pair{QPalette::WindowText, text}, {QPalette::Text, text}, {QPalette::ButtonText, text},
          {QPalette::Base, white}, {QPalette::AlternateBase, window}, {QPalette::ToolTipBase, white},
          {QPalette::ToolTipText, text}, {QPalette::Highlight, accent}, {QPalette::HighlightedText, white},
          {QPalette::Link, QColor(0x0b, 0x3a, 0x69)}, {QPalette::LinkVisited, QColor(0x55, 0x2a, 0x8c)},
          {QPalette::PlaceholderText, disabledText}, {QPalette::BrightText, white}})
        palette.setColor(role, colour);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

} // namespace

void applyVisualStyle(QApplication &application, const QString &resourcePath)
{
    QFile sheet(resourcePath);
    if (!sheet.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QMessageBox::critical(nullptr, application.applicationName(),
                              QStringLiteral("The visual style %1 could not be loaded: %2").arg(resourcePath, sheet.errorString()));
        return;
    }
    QApplication::setPalette(sheetPalette());
    application.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}
