#pragma once
#include "render/device/IRALScreenBlur.h"
#include "render/device/RALTextureInfo.h"

class RALDeviceWii;
class RALRenderTargetWii;
class RALTextureWii;

// The console's screen blur: a 256 x 256 render target the frame is drawn into, and a constant
// 64 x 64 IA8 texture of offsets (every byte 1) for the blur material's indirect stage.
class RALScreenBlurWii : public IRALScreenBlur
{
public:
    static constexpr unsigned int kSize = 256;
    static constexpr unsigned int kOffsetSize = 64;

    // A texture that cannot be had is left null; begin and end then fail.
    explicit RALScreenBlurWii(RALDeviceWii& device);
    ~RALScreenBlurWii() override;
    RALScreenBlurWii(RALScreenBlurWii const&) = delete;
    RALScreenBlurWii& operator=(RALScreenBlurWii const&) = delete;

    bool begin() override;
    bool end() override;
    // Kept only; the strength reaches the blur material through the engine.
    void setBlurFactor(float factor) override { mBlurFactor = factor; }
    IRALTexture* getTexture() override;
    unsigned int getWidth() const override { return mInfo.width; }
    unsigned int getHeight() const override { return mInfo.height; }

    IRALTexture* getOffsetTexture();
    float getBlurFactor() const { return mBlurFactor; }

private:
    void createTarget();
    void createOffsetTexture();

    float mBlurFactor = 0.0f;
    RALRenderTargetWii* mpTarget = nullptr;
    RALTextureWii* mpOffsetTexture = nullptr;
    RALTextureInfo mInfo;
    RALDeviceWii& mDevice;
};
