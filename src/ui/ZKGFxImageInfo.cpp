#include "ui/ZKGFxImageInfo.h"

#include "ui/ZKGFxRenderer.h"
#include "ui/ZKGFxTexture.h"

ZKGFxImageInfo::ZKGFxImageInfo(ZKURefCountedPtr<IZKRTexture> texture, unsigned int width, unsigned int height)
    : mTexture(std::move(texture)), mWidth(width != 0 || !mTexture ? width : mTexture->getRalInfo().width),
      mHeight(height != 0 || !mTexture ? height : mTexture->getRalInfo().height)
{
}

ZKGFxImageInfo::~ZKGFxImageInfo() = default;

GTexture* ZKGFxImageInfo::GetTexture(GRenderer* renderer)
{
    // A texture of another renderer, or one its renderer has released, is made again for this one.
    if (mTexture && (!mKitTexture || mKitTexture->GetRenderer() != renderer))
    {
        auto* const flash = dynamic_cast<ZKGFxRenderer*>(renderer);
        mKitTexture = GPtr<GTexture>::Adopt(flash == nullptr ? nullptr : flash->CreateTexture(
            mTexture, static_cast<int>(mWidth), static_cast<int>(mHeight)));
    }
    return mKitTexture.GetPtr();
}
