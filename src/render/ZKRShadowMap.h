#pragma once
#include "render/material/IZKRTexture.h"

class IRALShadowMap;
class ZKRAABox;
class ZKRCamera;
class ZKRShadowCamera;
class ZKUVector3;

// The device shadow map as a texture resource named "ZKRShadowMap", so that materials can hold it
// in a slot, and the bracket of the depth pass that draws it.
class ZKRShadowMap : public IZKRTexture
{
public:
    static ZKUResourceName const& getShadowMapName();

    // The device map is not owned.
    explicit ZKRShadowMap(IRALShadowMap& map);

    void bind(RALEffectTextureInfo const& slot) const override;
    // Fits and applies the shadow camera and starts the depth pass with a cleared map; false for an
    // empty focus box or a lost device.
    bool beginGenerate(ZKRShadowCamera& shadowCamera, ZKRCamera const& viewCamera,
                       ZKUVector3 const& lightDirection, ZKRAABox const& focusBox);
    // Copies the depth into the map; false when the device is lost.
    bool endGenerate();
    unsigned int getResolution() const;
    bool isGenerating() const { return mGenerating; }

private:
    IRALShadowMap& mMap;
    bool mGenerating = false;
};
