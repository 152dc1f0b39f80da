#pragma once
#include "console/GX.h"

class IRALDevice;
class RALDeviceWii;
class ZKUColor;
class ZKUTransform;

// The console side of every device light: what the device calls before each draw. A light
// remembers the device it was placed in and takes itself out of that device's slots when it dies,
// so that no slot keeps a light that is gone; lights therefore die before that device.
class IRALLightWii
{
public:
    IRALLightWii() = default;
    IRALLightWii(IRALLightWii const&) = delete;
    IRALLightWii& operator=(IRALLightWii const&) = delete;
    virtual ~IRALLightWii();
    // Loads the light into hardware light slot, moved into the model space of the world whose
    // inverse is given (vertex normals are lit in model space).
    virtual void applyTransformedLight(int slot, ZKUTransform const& inverseWorld) = 0;

protected:
    // The console device's slot refers to this light; another device has no slots for it.
    void placeIn(unsigned int slot, IRALDevice& device);
    // The diffuse colour's channels times 255, cut to whole numbers within 0-255.
    static GXColor toGXColor(ZKUColor const& colour);
    // Loads the built light into GX_LIGHT0 shifted left by the slot.
    static void load(GXLightObj const& light, int slot);

private:
    RALDeviceWii* mpDevice = nullptr;
};
