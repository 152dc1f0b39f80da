#pragma once

class ZKString;

// Turns a duration into text.
class IZKTimeFormatter
{
public:
    virtual ~IZKTimeFormatter() = default;
    virtual void formatTime(unsigned int milliseconds, ZKString& out) const = 0;
};
