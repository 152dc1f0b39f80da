/*
 * Splits a text at its first "@" into a camera request's name and value, and dispatches it only
 * when the value parses completely.
 */
#include "animation/behaviour/ZKHBCameraMessage.h"

#include "animation/behaviour/ZKHBText.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsgCameraRequest.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

bool ZKHBCameraMessage::apply(IZKUMessageHandler& handler, std::string_view text, ZKEntityHandle const& entity)
{
    std::size_t const at = text.find('@');
    if (at == std::string_view::npos)
    {
        return false;
    }
    ZKHBText<64> const name(text.substr(0, at));
    std::string_view const rest = text.substr(at + 1);
    ZKHBText<64> const number(rest.substr(0, rest.find('@')));
    char* end = nullptr;
    // strtof sets errno on a range error but doesn't clear it, so a stale value would reject a
    // good number.
    errno = 0;
    float const value = std::strtof(number.c_str(), &end);
    if (number.empty() || end == number.c_str() || *end != '\0' || errno != 0 || !std::isfinite(value))
    {
        return false;
    }
    handler.dispatchMessage(ZKUMsgCameraRequest(entity, ZKStringToken(name.c_str()), value));
    return true;
}
