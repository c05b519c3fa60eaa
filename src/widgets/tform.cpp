/*
 * Passes its arguments to QWidget; the accessibility factory matches the class by its name.
 */
#include "tform.h"

TForm::TForm(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
}
