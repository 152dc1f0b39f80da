#pragma once
#include "render/device/RALGraphicsParametersWii.h"

class RALDeviceWii;

// The console's effect: its pipeline state block, sent to the graphics library whole at every pass.
class RALEffectWii
{
public:
    explicit RALEffectWii(RALDeviceWii& device) : mDevice(device) {}

    RALGraphicsParametersWii& getGraphicsParameters() { return mParameters; }
    // Sends the whole block, with the device's global ambient and light mask, in a fixed order.
    bool commitChanges();

private:
    void commitChannels();
    void commitTexGens();
    void commitPostGenMats();
    void commitIndirectMats();
    void commitIndStages();
    void commitTevStages();
    void commitColorRegisters();
    void commitSwapTable();

    RALDeviceWii& mDevice;
    RALGraphicsParametersWii mParameters;
};
