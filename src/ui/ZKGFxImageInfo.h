#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "flashkit/GImageInfoBase.h"
#include "render/material/ZKRTexture.h"

// An image a movie draws from an engine texture; a size of 0 means the texture's own.
class ZKGFxImageInfo : public GImageInfoBase
{
public:
    ZKGFxImageInfo(ZKURefCountedPtr<ZKRTexture> texture, unsigned int width, unsigned int height)
        : mTexture(std::move(texture)), mWidth(width), mHeight(height)
    {
    }
    unsigned GetWidth() const override { return mWidth; }
    unsigned GetHeight() const override { return mHeight; }
    // The kit texture comes with the renderer backend; until then movies draw no texture of it.
    GTexture* GetTexture(GRenderer*) override { return nullptr; }
    ZKURefCountedPtr<ZKRTexture> const& getEngineTexture() const { return mTexture; }

private:
    ZKURefCountedPtr<ZKRTexture> mTexture;
    unsigned int mWidth;
    unsigned int mHeight;
};
