#pragma once

class IZKUnlockable;

// Visits the unlockables of an unlock manager.
class IZKUnlockableHandler
{
public:
    virtual ~IZKUnlockableHandler() = default;
    virtual void handleUnlockable(IZKUnlockable const& unlockable) = 0;
};
