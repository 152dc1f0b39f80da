#pragma once

// A mode of the whole game that a mode manager switches on and off (building or deleting in an
// exhibit, the photo overlay), with the input mode it puts the players in.
class IQXGlobalMode
{
public:
    virtual ~IQXGlobalMode() = default;
    virtual void update() = 0;
    virtual void activate() = 0;
    virtual void deactivate() = 0;
    virtual int getInputMode() const = 0;
};
