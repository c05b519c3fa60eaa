#pragma once

class QPlainTextEdit;

// Scrolls the output to its end, and then, where the tool's last lines ends are all that show,
// back up until the last line the tool wrote with words in it is in view at the bottom: a small
// pane after the line ends would otherwise show blanks only.
void bringLastWrittenLineIntoView(QPlainTextEdit *output);
// Whether the last line the tool wrote with words in it shows whole.
bool lastWrittenLineInView(const QPlainTextEdit *output);
