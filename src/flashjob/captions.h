#pragma once

#include <QString>

namespace flashjob {

// The window's button captions, in one place for the window and for hints that name the buttons.
QString selectFileCaption();
QString writeCaption();

} // namespace flashjob
