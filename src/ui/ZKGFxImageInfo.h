#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "flashkit/GImageInfoBase.h"
#include "flashkit/GTexture.h"
#include "render/material/IZKRTexture.h"

// An image a movie draws from an engine texture; a size of 0 means the texture's own. Its kit
// texture is made around the engine texture for the renderer that asks, and again when another
// renderer asks or its renderer has gone.
class ZKGFxImageInfo : public GImageInfoBase
{
public:
    ZKGFxImageInfo(ZKURefCountedPtr<IZKRTexture> texture, unsigned int width, unsigned int height);
    ~ZKGFxImageInfo() override;
    ZKGFxImageInfo(ZKGFxImageInfo const&) = delete;
    ZKGFxImageInfo& operator=(ZKGFxImageInfo const&) = delete;

    unsigned GetWidth() const override { return mWidth; }
    unsigned GetHeight() const override { return mHeight; }
    // Null without an engine texture or when the renderer is not the Flash renderer.
    GTexture* GetTexture(GRenderer* renderer) override;
    ZKURefCountedPtr<IZKRTexture> const& getEngineTexture() const { return mTexture; }

private:
    GPtr<GTexture> mKitTexture;
    ZKURefCountedPtr<IZKRTexture> mTexture;
    unsigned int mWidth;
    unsigned int mHeight;
};
