#pragma once

class IQXGlobalMode;

// Switches global modes on and off.
class IQXGlobalModeManager
{
public:
    virtual ~IQXGlobalModeManager() = default;
    virtual void setMode(IQXGlobalMode* mode) = 0;
    virtual void unsetMode(IQXGlobalMode* mode) = 0;
};
