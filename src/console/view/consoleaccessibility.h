#pragma once

// Tells assistive technology what the console's own widgets are: the window a frame, the verdict an
// alert that reads out its heading and detail. Qt would show both as plain fillers.
void installConsoleAccessibility();
