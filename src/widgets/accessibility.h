#pragma once

// Tells assistive technology what these widgets are: the form a frame, the port box a named combo
// box with its text as value, the link label a link. Qt would show them as fillers, an unnamed box
// and a plain label. Call once, after the application object exists and before any window shows.
void installWidgetAccessibility();
