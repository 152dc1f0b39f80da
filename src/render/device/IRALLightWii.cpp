#include "render/device/IRALLightWii.h"

#include "core/math/ZKUColor.h"
#include "render/device/RALDeviceWii.h"

#include <algorithm>

namespace
{
// Truncated toward zero, as the hardware colour takes it; out-of-range channels are clamped and
// one that is not a number is 0.
u8 channelByte(float channel)
{
    float const scaled = channel * 255.0f;
    return scaled > 0.0f ? static_cast<u8>(std::min(scaled, 255.0f)) : 0;
}
} // namespace

IRALLightWii::~IRALLightWii()
{
    if (mpDevice != nullptr)
    {
        mpDevice->releaseLight(this);
    }
}

void IRALLightWii::placeIn(unsigned int slot, IRALDevice& device)
{
    auto* const console = dynamic_cast<RALDeviceWii*>(&device);
    if (console == nullptr)
    {
        return;
    }
    if (mpDevice != nullptr && mpDevice != console)
    {
        mpDevice->releaseLight(this);
    }
    mpDevice = console;
    console->setCurrentLight(static_cast<int>(slot), this);
}

GXColor IRALLightWii::toGXColor(ZKUColor const& colour)
{
    return {channelByte(colour.r), channelByte(colour.g), channelByte(colour.b), channelByte(colour.a)};
}

void IRALLightWii::load(GXLightObj const& light, int slot)
{
    GXLoadLightObjImm(&light, static_cast<GXLightID>(GX_LIGHT0 << slot));
}
