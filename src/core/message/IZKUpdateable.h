#pragma once

// An object that wants one call per frame.
class IZKUpdateable
{
public:
    virtual ~IZKUpdateable() = default;
    virtual void update() = 0;
};
