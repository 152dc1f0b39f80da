#pragma once
#include "flashkit/GImage.h"
#include "flashkit/GImageInfoBase.h"
#include "flashkit/GTexture.h"

// The kit's image of decoded pixels: its texture is made on first use for the renderer that asks,
// and made again from the pixels when the device loses it.
class GImageInfo : public GImageInfoBase, public GTexture::ChangeHandler
{
public:
    // A size of 0 is the image's own.
    GImageInfo(GImage* image, unsigned width, unsigned height);
    ~GImageInfo() override;
    GImageInfo(GImageInfo const&) = delete;
    GImageInfo& operator=(GImageInfo const&) = delete;

    unsigned GetWidth() const override { return mWidth; }
    unsigned GetHeight() const override { return mHeight; }
    // Null when the renderer makes no texture of the pixels.
    GTexture* GetTexture(GRenderer* renderer) override;

    bool Recreate(GRenderer* renderer) override;
    void OnChange(GRenderer* renderer, GTexture::ChangeType type) override;

private:
    void DropTexture();

    GPtr<GImage> mImage;
    unsigned mWidth;
    unsigned mHeight;
    GRenderer* mTextureRenderer = nullptr;
    GPtr<GTexture> mTexture;
};
