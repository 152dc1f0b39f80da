#pragma once
#include <string_view>

class IZKUMessageHandler;
class ZKEntityHandle;

// A graph's camera request "name@number": "CameraRequest" for the entity, broadcast. A text
// without "@" and a number is malformed and sends nothing.
class ZKHBCameraMessage
{
public:
    // Whether a request was sent.
    static bool apply(IZKUMessageHandler& handler, std::string_view text, ZKEntityHandle const& entity);
};
