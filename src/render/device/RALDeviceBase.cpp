/*
 * Forwards flips and draws to the statistics listener, which it owns and deletes with itself.
 * Without a listener the notifications do nothing, so derived devices can call them
 * unconditionally.
 */
#include "render/device/RALDeviceBase.h"

#include "render/device/IRALDeviceStatsListener.h"

RALDeviceBase::RALDeviceBase(IRALDeviceStatsListener* statsListener) : mpStatsListener(statsListener) {}

RALDeviceBase::~RALDeviceBase()
{
    delete mpStatsListener;
}

void RALDeviceBase::notifyFlip()
{
    if (mpStatsListener != nullptr)
    {
        mpStatsListener->onFlip();
    }
}

void RALDeviceBase::notifyDraw(bool indexed, eRALDrawPrimitive primitive, unsigned int primCount)
{
    if (mpStatsListener != nullptr)
    {
        mpStatsListener->onDraw(indexed, primitive, primCount);
    }
}
