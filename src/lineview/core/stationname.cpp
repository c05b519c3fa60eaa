/*
 * Names this station by its station file, or by the machine's host name where that gives no name.
 */
#include "stationname.h"

#include "station.h"

#include <QSysInfo>

QString thisStationName()
{
    const station::StationRead read = station::readStation();
    if (read.state == station::StationRead::State::Read && !read.station.name.empty())
        return QString::fromStdString(read.station.name);
    return QSysInfo::machineHostName();
}
