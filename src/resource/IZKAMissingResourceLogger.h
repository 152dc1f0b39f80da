#pragma once

class ZKString;

// Receives the lines of resource reports, for a log of its own.
class IZKAMissingResourceLogger
{
public:
    virtual ~IZKAMissingResourceLogger() = default;
    virtual void logMissingResource(ZKString const& line) = 0;
};
