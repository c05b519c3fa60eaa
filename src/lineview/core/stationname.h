#pragma once

#include <QString>

// This station's name, as the line knows it: the station file's, else the host's name.
QString thisStationName();
