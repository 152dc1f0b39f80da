#pragma once

// Called once by the delay timer when its delay has passed.
class IZKADelayCallback
{
public:
    virtual ~IZKADelayCallback() = default;
    // currentTime: the timer's clock in milliseconds.
    virtual void handleDelayCallback(unsigned int currentTime) = 0;
};
