#pragma once

// A handler of an input mode: updated each frame while its mode is current.
class IZKAInputHandler
{
public:
    virtual ~IZKAInputHandler() = default;
    virtual void activate() = 0;
    virtual void deactivate() = 0;
    virtual void update() = 0;
    virtual void reinitialize() {}
    // Higher runs first.
    virtual float getUpdatePriority() const { return 0.0f; }
};
