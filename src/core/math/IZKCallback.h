#pragma once

// Something to be told when a step is reached.
class IZKCallback
{
public:
    virtual ~IZKCallback() = default;
    virtual void handleCallback() = 0;
};
