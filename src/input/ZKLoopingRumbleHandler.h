#pragma once
#include "core/string/ZKIdentifier.h"
#include "input/IZKAInputHandler.h"
#include "input/IZKUForceFeedbackDevice.h"

// A rumble that runs while its mode is live: started on activation, stopped on deactivation.
class ZKLoopingRumbleHandler : public IZKAInputHandler
{
public:
    ZKLoopingRumbleHandler(IZKUForceFeedbackDevice& device, ZKIdentifier const& startId,
                           ZKIdentifier const& stopId)
        : mDevice(device), mStartId(startId), mStopId(stopId)
    {
    }

    void activate() override { mDevice.sendForceFeedbackEvent(mStartId); }
    void deactivate() override { mDevice.sendForceFeedbackEvent(mStopId); }
    void update() override {}

private:
    IZKUForceFeedbackDevice& mDevice;
    ZKIdentifier mStartId;
    ZKIdentifier mStopId;
};
