#pragma once
#include "render/ZKRBlurApplier.h"

class IRALDevice;
class IRALScreenBlur;
class IZKRRenderer;
class IZKUResourceManager;

// The full-screen blur: drawing between beginBlurGenerate and endBlurGenerate goes into the
// device's blur texture, which drawBlurredImageOnScreen draws back over the screen, offset by the
// blur offset, through the blur applier.
class ZKRScreenBlur
{
public:
    ZKRScreenBlur(IZKRRenderer& renderer, IZKUResourceManager const& resources, float blurX, float blurY);
    ~ZKRScreenBlur();
    ZKRScreenBlur(ZKRScreenBlur const&) = delete;
    ZKRScreenBlur& operator=(ZKRScreenBlur const&) = delete;

    // False without a device blur.
    bool beginBlurGenerate();
    void endBlurGenerate();
    void setBlurFactor(float factor);
    // The offset's x becomes one texel of the blur texture.
    void flagBlurDirty();
    void updateScreenGrid(IZKRRenderer& renderer);
    // False, drawing nothing, when the applier is invalid.
    bool drawBlurredImageOnScreen();
    // Hands the device blur's textures to the applier; again after a device reset.
    void setupTexture();

    ZKRBlurApplier& getApplier() { return mApplier; }
    IRALScreenBlur* getDeviceBlur() const { return mpDeviceBlur; }

private:
    IRALDevice* mpDevice;
    ZKRBlurApplier mApplier;
    IRALScreenBlur* mpDeviceBlur;
};
