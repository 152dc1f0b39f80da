#pragma once
#include "render/device/eRALDrawPrimitive.h"

// Hears a render device's flips and draws, for statistics.
class IRALDeviceStatsListener
{
public:
    virtual ~IRALDeviceStatsListener() = default;
    virtual void onFlip() = 0;
    virtual void onDraw(bool indexed, eRALDrawPrimitive primitive, unsigned int primCount) = 0;
};
