#pragma once

class QWidget;

// Whether the window system lets a program place its windows and hand one the focus. On Wayland
// the compositor alone decides both: a window's position cannot be set or read there (a frame
// reads as lying at 0,0), and asking for the focus only prints a warning.
bool programPlacesWindows();

// Brings a window of ours that is already shown to the front, with the focus, where the window
// system allows it; elsewhere the compositor decides, and nothing is asked.
void bringForward(QWidget *window);
