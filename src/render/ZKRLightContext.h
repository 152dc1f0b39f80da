#pragma once
#include "core/math/ZKUColor.h"
#include "core/memory/ZKAllocator.h"
#include "render/ZKRLightMatrix.h"
#include "render/ZKRTypedLight.h"
#include "render/device/RALDirectionalLight.h"

#include <vector>

class IZKRLightManager;

// A light matrix that owns one device directional light per light row, made through the light
// manager and filled with the interpolated lights on refresh.
class ZKRLightContext : public ZKRLightMatrix
{
public:
    using DeviceLight = ZKRTypedLight<RALDirectionalLight>;
    using DeviceLights = std::vector<DeviceLight*, ZKAllocator<DeviceLight*, eAllocBucket(43)>>;

    explicit ZKRLightContext(IZKRLightManager& manager) : mManager(manager) {}
    // The matrix and extra ambient of other, with device lights of its own (refreshed at once).
    ZKRLightContext(ZKRLightContext const& other);
    ~ZKRLightContext() override;

    // Makes or destroys device lights until there is one per row, then writes the interpolated
    // lights into them, marked enabled and dirty.
    bool refresh() override;
    // Grows with lights made by the manager (stopping when it makes none) or shrinks from the end.
    void makeDirLights(int count);
    // The interpolated ambient plus the extra ambient, clamped to 0..1 and scaled by the global
    // ambient percentage.
    ZKUColor totalAmbient() const;
    // The first device light's direction, or straight down without lights.
    ZKUVector3 getPrimaryLightDirection() const;

    DeviceLights const& getDeviceLights() const { return mDeviceLights; }
    // The colour of the lights beyond the device's limit, set when the context is enabled.
    ZKUColor const& getExtraAmbient() const { return mExtraAmbient; }
    void setExtraAmbient(ZKUColor const& colour) { mExtraAmbient = colour; }
    IZKRLightManager& getLightManager() const { return mManager; }

private:
    DeviceLights mDeviceLights;
    ZKUColor mExtraAmbient{0.0f, 0.0f, 0.0f, 0.0f};
    IZKRLightManager& mManager;
};
