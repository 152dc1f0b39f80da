#pragma once

// The system clock as the time-keeping services read it.
class IZKTimeProvider
{
public:
    virtual ~IZKTimeProvider() = default;
    // Milliseconds; wraps around after 2^32.
    virtual unsigned int getCurrentTime() const = 0;
};
