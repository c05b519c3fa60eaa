#pragma once

class QPainter;
class QRect;

// The style sheet's two marks, drawn from their shapes at the painter's pixel density. Images read
// from files would make Qt load every image format plugin before the first window could show.
// Every device pixel of a mark is either fully painted or clear, so it is as sharp at 3x as at 1x.
// Under the desktop's own style, which draws marks of its own, neither draws anything.

// The white tick, centred in a checked box's indicator.
void paintCheckMark(QPainter &painter, const QRect &indicator);

// The dark triangle pointing down, centred in a combo box's drop-down button.
void paintDropDownArrow(QPainter &painter, const QRect &button);
