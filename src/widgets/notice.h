#pragma once

#include <QString>

class QWidget;

// A modal message with no icon and one OK button, captioned with the application's title. Returns
// once the user has dismissed it, by OK, Escape or the window's close button.
void showNotice(QWidget *owner, const QString &text);

// Notice texts may end a line with a lone carriage return; a label needs a line feed there.
QString noticeDisplayText(const QString &text);
