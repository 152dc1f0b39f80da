#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "flashkit/GTexture.h"
#include "render/material/ZKRTexture.h"

class IRALDevice;
class ZKGFxRenderer;

// The kit's texture of the Flash renderer, backed by an engine texture in the console's tiled
// layout, named "ZKGFx". The kit is told the image's own size.
class ZKGFxTexture : public GTexture
{
public:
    static constexpr char16_t const* kZKGFxToken = u"ZKGFx";

    ZKGFxTexture(ZKGFxRenderer& renderer, IRALDevice& device) : mpRenderer(&renderer), mDevice(device) {}

    int GetWidth() const override { return mReportedWidth; }
    int GetHeight() const override { return mReportedHeight; }
    // A texture of the image's pixels (32-bit colour or 8-bit alpha, sides powers of two); false,
    // with one report naming the image's size and format and no engine texture, otherwise.
    bool InitTexture(GImage* image) override;
    bool IsDataValid() const { return static_cast<bool>(mTexture); }
    ZKURefCountedPtr<ZKRTexture> const& getZKRTexture() const { return mTexture; }
    ZKGFxRenderer* GetRenderer() const { return mpRenderer; }

private:
    ZKGFxRenderer* mpRenderer;
    IRALDevice& mDevice;
    int mReportedWidth = 0;
    int mReportedHeight = 0;
    ZKURefCountedPtr<ZKRTexture> mTexture;
};
