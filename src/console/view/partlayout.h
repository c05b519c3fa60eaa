#pragma once

#include <QBoxLayout>

class QWidget;

// The layout of one part of the console window: as tight as the window's own rows, and the part no
// taller than its lines, so that room to spare goes to the output, or to the verdict.
QBoxLayout *partLayout(QWidget *part, QBoxLayout::Direction direction);
