#pragma once
#include "core/message/IZKUpdateable.h"

// An object updated every frame that can also be switched on and off.
class IZKUpdateableActivator : public IZKUpdateable
{
public:
    virtual void activate() = 0;
    virtual void deactivate() = 0;
};
