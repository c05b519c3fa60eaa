#pragma once

// Whether the windowing platform Qt will load has a display to talk to, judged from the
// environment alone (QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY): no connection is tried.
bool displayNamed();

// Prints that a graphical display is needed, in one line, and ends the program with a failure
// status.
[[noreturn]] void exitForLackOfDisplay();

// While alive, a display that is named but cannot be reached ends the program as above, where Qt
// would otherwise abort; Qt's own complaints about the platform plugin are not shown.
class DisplayFailureGuard
{
public:
    DisplayFailureGuard();
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard &) = delete;
    DisplayFailureGuard &operator=(const DisplayFailureGuard &) = delete;
};
