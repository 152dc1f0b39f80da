/*
 * Turns the blended light rows of the matrix into device lights that the manager creates and
 * destroys. Interpolation has to run before refresh, since refresh only copies the blended values
 * across. The lights stay marked dirty until the light manager writes them into a device slot.
 */
#include "render/ZKRLightContext.h"

#include "render/IZKRLightManager.h"

#include <algorithm>

ZKRLightContext::ZKRLightContext(ZKRLightContext const& other)
    : ZKRLightMatrix(other), mExtraAmbient(other.mExtraAmbient), mManager(other.mManager)
{
    // The copy starts without device lights, because each context destroys its own and shared
    // pointers would be destroyed twice.
    ZKRLightContext::refresh();
}

ZKRLightContext::~ZKRLightContext()
{
    makeDirLights(0);
}

bool ZKRLightContext::refresh()
{
    int const count = getNumLights();
    if (static_cast<int>(mDeviceLights.size()) != count)
    {
        makeDirLights(count);
    }
    // Bounded by the lights that exist, not by count, since makeDirLights may have stopped early.
    for (int i = 0; i < static_cast<int>(mDeviceLights.size()); ++i)
    {
        DeviceLight& light = *mDeviceLights[i];
        light.setEnabled(true);
        light.setDirty(true);
        RALDirectionalLight& device = *light.getRALLight();
        device.setIntensity(interpIntensity(i));
        device.setDiffuse(interpDiffuse(i));
        device.setSpecular(interpSpecular(i));
        device.setDirection(interpDirection(i));
    }
    return true;
}

void ZKRLightContext::makeDirLights(int count)
{
    auto const wanted = static_cast<std::size_t>(std::max(count, 0));
    while (mDeviceLights.size() > wanted)
    {
        mManager.destroyLight(mDeviceLights.back());
        mDeviceLights.pop_back();
    }
    while (mDeviceLights.size() < wanted)
    {
        DeviceLight* const light = mManager.createDirectionalLight(ZKUVector3(0.0f, -1.0f, 0.0f));
        if (light == nullptr)
        {
            return;
        }
        mDeviceLights.push_back(light);
    }
}

ZKUColor ZKRLightContext::totalAmbient() const
{
    ZKUColor const& ambient = interpAmbient();
    auto const saturate = [](float c) { return std::clamp(c, 0.0f, 1.0f); };
    // Extra ambient of 0.5 on 0.8 clamps to 1.0, which a global percentage of 0.5 then halves;
    // alpha gets no extra.
    ZKUColor const total(saturate(ambient.r + mExtraAmbient.r), saturate(ambient.g + mExtraAmbient.g),
                         saturate(ambient.b + mExtraAmbient.b), saturate(ambient.a));
    return applyGlobalLightModifier(total, mGlobalAmbientPercent);
}

ZKUVector3 ZKRLightContext::getPrimaryLightDirection() const
{
    if (mDeviceLights.empty())
    {
        return {0.0f, -1.0f, 0.0f};
    }
    return mDeviceLights.front()->getRALLight()->getDirection();
}
