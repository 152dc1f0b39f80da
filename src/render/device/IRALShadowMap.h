#pragma once
#include "core/math/ZKUVector2.h"

class IRALDevice;
class IRALTexture;
struct RALTextureInfo;

// The device side of the shadow map: depth drawn between beginRender and endRender lands in its
// texture, with a ramp texture that turns a depth into the same two bytes for comparison.
class IRALShadowMap
{
public:
    virtual ~IRALShadowMap() = default;
    virtual void beginRender() = 0;
    virtual void endRender() = 0;
    virtual unsigned int getResolution() const = 0;
    virtual void handleDeviceLostAndReset(IRALDevice&, bool) {}
    virtual IRALTexture* getTexture() = 0;
    virtual RALTextureInfo const& getTextureInfo() const = 0;
    // The part of the texture the last depth copy filled, per axis.
    virtual ZKUVector2 const& getUVScale() const = 0;
    // Null when the map has no ramp.
    virtual IRALTexture* getRampMap() = 0;
};
