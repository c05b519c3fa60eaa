#pragma once

#include <QByteArray>
#include <QString>

namespace consolereach {

// What a console takes as the request to come forward: one line, this one.
inline constexpr char raiseLine[] = "raise\n";

// Asks the console window of the port, if one lives in this runtime folder, to come forward:
// connects to its socket, waits a short while at most, writes the request and closes. False when
// no console of this user's listens there for the port, or it could not be told.
bool raiseConsole(const QString &runtimeFolder, const QString &port);

} // namespace consolereach
