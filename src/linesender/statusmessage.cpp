/*
 * Puts together the station's two presence messages as compact JSON text.
 */
#include "statusmessage.h"

#include "jsontext.h"
#include "resultmessage.h"

namespace linesender {

std::string onlineMessage(std::string_view station)
{
    // No quotes are written around the station here: jsonString() has to supply them.
    return "{\"schema\":" + std::to_string(lineoutbox::messageSchema) + ",\"state\":\"online\",\"station\":"
        + lineoutbox::jsonString(station) + '}';
}

std::string offlineMessage()
{
    return "{\"schema\":" + std::to_string(lineoutbox::messageSchema) + ",\"state\":\"offline\"}";
}

} // namespace linesender
