#pragma once
#include "core/message/ZKUMessage.h"

class IRALDevice;

// The device was lost (reset false) or has come back (reset true). It has no clone of its own, so
// it is dispatched at once, never queued.
class RALDeviceLostOrResetMessage : public ZKUMessage
{
public:
    RALDeviceLostOrResetMessage(IRALDevice& device, bool reset);

    IRALDevice& getDevice() const { return mDevice; }
    bool isReset() const { return mReset; }

private:
    IRALDevice& mDevice;
    bool mReset;
};
