#pragma once

#include "firmwarefile.h"
#include "launchrequest.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace flashjob {

// What the window knows at the press of Write, looked up beforehand so that the plan is pure.
struct WriteFacts
{
    QString firmwarePath;
    FirmwareKind firmware = FirmwareKind::NotChosen;
    QString portText;
    bool showProgress = true;
    // Empty when the tool was found nowhere.
    QString toolPath;
    QStringList toolDirectories;
    QString consolePath;
    // The main window's frame, for the console to open beside it.
    QRect mainWindowFrame;
    // The runtime folder the console's window is to be given; empty where the session names one.
    QString runtimeFolder;
    // The station's released firmware, its path and SHA-256 (lowercase hex); empty where it names none.
    QString releasedPath;
    QString releasedSha256;
    // Whether the station's numbers come from a barcode: then the first board's is scanned at Write.
    bool numbersFromBarcode = false;
};

// Where the station names released firmware: the notice for a file that is not it (after links), or
// whose bytes are not the released ones; empty when it is, or when there is none. The relay checks
// it again as the run starts, which every run passes.
QString releasedFirmwareRefusal(const QString &firmwarePath, const QString &releasedPath, const QString &releasedSha256);

// A Write either stops with one refusal, or shows the power-cycle notice and then starts the launch.
struct WritePlan
{
    QString refusal;
    QString powerCycleNotice;
    // The board's barcode is asked for before the notice; its value travels with the launch.
    bool asksScan = false;
    LaunchRequest launch;
};

// What the firmware path alone says against a write, from whichever window starts it: an empty
// file, one too large for any chip, then a path that is no file. Empty when the write may go ahead, the tool reporting a path
// that is missing or that it may not read.
QString firmwareRefusal(const QString &firmwarePath, FirmwareKind firmware);

// In order: the firmware's refusal, then a missing tool each refuse the Write before anything asks
// the user to power-cycle; otherwise the scan where the station wants one, the notice, then the launch.
WritePlan planWrite(const WriteFacts &facts);

// What carrying out a plan needs: a modal notice that returns once dismissed, a modal question for
// the board's barcode that gives its accepted value or none when cancelled, and a launcher that says
// why it failed.
struct WriteActions
{
    std::function<void(const QString &notice)> notify;
    std::function<std::optional<QString>()> scan;
    std::function<bool(const LaunchRequest &request, QString *reason)> start;
};

// Asks for the scan where the plan wants one, shows the plan's notices and starts its launch; a
// cancelled scan starts nothing, a launch that fails is reported in a notice.
void carryOut(const WritePlan &plan, const WriteActions &actions);

} // namespace flashjob
