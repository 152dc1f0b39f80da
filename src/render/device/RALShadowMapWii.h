#pragma once
#include "render/device/IRALShadowMap.h"
#include "render/device/RALTextureInfo.h"

class RALDeviceWii;
class RALTextureWii;

// The console's shadow map: depth drawn between beginRender and endRender is copied as Z16 into a
// 512 x 512 IA8 texture (alpha the high byte, intensity the low one). The 256 x 256 IA8 ramp holds
// bytes (x, y) at texel (x, y), so a depth looked up in it reads back as the same two bytes.
class RALShadowMapWii : public IRALShadowMap
{
public:
    static constexpr unsigned int kResolution = 512;
    static constexpr unsigned int kRampSize = 256;
    // Pixels along each edge of the map that the depth pass leaves untouched.
    static constexpr unsigned int kBorder = 3;

    explicit RALShadowMapWii(RALDeviceWii& device);
    ~RALShadowMapWii() override;
    RALShadowMapWii(RALShadowMapWii const&) = delete;
    RALShadowMapWii& operator=(RALShadowMapWii const&) = delete;

    // Creates the shadow texture and the ramp; false when either cannot be had.
    bool init();
    void beginRender() override;
    void endRender() override;
    unsigned int getResolution() const override { return mResolution; }
    IRALTexture* getTexture() override;
    RALTextureInfo const& getTextureInfo() const override { return mInfo; }
    ZKUVector2 const& getUVScale() const override { return mUVScale; }
    IRALTexture* getRampMap() override;

private:
    bool createShadowTexture();
    bool createRampTexture();
    void updateMap();

    unsigned int mResolution = kResolution;
    RALTextureInfo mInfo;
    RALTextureWii* mpTexture = nullptr;
    RALTextureWii* mpRamp = nullptr;
    RALDeviceWii& mDevice;
    ZKUVector2 mUVScale{1.0f, 1.0f};
    bool mRestoreAntiAliasing;
};
