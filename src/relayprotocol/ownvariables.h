#pragma once

#include <string_view>

// Quellart's programs tell each other what the one before meant through variables of their own.
// Those never come from the user: the main window leaves every one out of what it passes on, and
// each program gives each child only those meant for it.
namespace relay::protocol {

constexpr std::string_view ownVariablePrefix = "QUELLART_";

#ifdef QUELLART_MEASURING_HOOKS
// For measurements and tests: the console window ends as soon as the tool has ended and all of its
// output is painted. Only builds with the hooks know it (never the installed program); there it is
// passed on from whoever starts the program measured, through the main window and the relay.
constexpr std::string_view exitWhenDoneVariable = "QUELLART_CONSOLE_EXIT_WHEN_DONE";
// For tests: the station file to read instead of /etc/quellart/station.conf, passed on as the one
// above. The installed program reads only its own.
constexpr std::string_view stationFileVariable = "QUELLART_STATION_FILE";
#endif

// Whether the variable, named alone or as NAME=value, is one of Quellart's own.
inline bool isOwnVariable(std::string_view variable)
{
    const std::string_view name = variable.substr(0, variable.find('='));
#ifdef QUELLART_MEASURING_HOOKS
    if (name == exitWhenDoneVariable || name == stationFileVariable)
        return false;
#endif
    return name.substr(0, ownVariablePrefix.size()) == ownVariablePrefix;
}

} // namespace relay::protocol
