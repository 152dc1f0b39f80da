#pragma once
#include "render/device/IRALDevice.h"

class IRALDeviceStatsListener;

// The part every device shares: it tells an optional statistics listener of flips and draws.
class RALDeviceBase : public IRALDevice
{
public:
    // The device owns the listener, which may be null.
    explicit RALDeviceBase(IRALDeviceStatsListener* statsListener);
    ~RALDeviceBase() override;
    RALDeviceBase(RALDeviceBase const&) = delete;
    RALDeviceBase& operator=(RALDeviceBase const&) = delete;

protected:
    void notifyFlip();
    void notifyDraw(bool indexed, eRALDrawPrimitive primitive, unsigned int primCount);

private:
    IRALDeviceStatsListener* mpStatsListener;
};
