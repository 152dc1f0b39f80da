/*
 * Ties a lazily made texture to the renderer it was made for. GetTexture creates it, registers
 * this object as its change handler and fills it through Recreate, which the texture can call
 * again later. When the renderer is released, OnChange forgets both.
 */
#include "flashkit/GImageInfo.h"

#include "flashkit/GRenderer.h"

GImageInfo::GImageInfo(GImage* image, unsigned width, unsigned height)
    : mImage(image), mWidth(width != 0 || image == nullptr ? width : static_cast<unsigned>(image->Width)),
      mHeight(height != 0 || image == nullptr ? height : static_cast<unsigned>(image->Height))
{
}

GImageInfo::~GImageInfo()
{
    DropTexture();
}

GTexture* GImageInfo::GetTexture(GRenderer* renderer)
{
    if (renderer != mTextureRenderer)
    {
        DropTexture();
        // Remembered even if no texture results, so later calls with the same renderer return null
        // without trying again.
        mTextureRenderer = renderer;
        // CreateTexture hands over a reference; sharing it instead of adopting it would leak the
        // texture.
        mTexture = GPtr<GTexture>::Adopt(renderer != nullptr ? renderer->CreateTexture() : nullptr);
        if (mTexture)
        {
            mTexture->AddChangeHandler(this);
            if (!Recreate(renderer))
            {
                DropTexture();
            }
        }
    }
    return mTexture.GetPtr();
}

bool GImageInfo::Recreate(GRenderer*)
{
    return mTexture && mTexture->InitTexture(mImage.GetPtr(), static_cast<int>(mWidth), static_cast<int>(mHeight));
}

void GImageInfo::OnChange(GRenderer*, GTexture::ChangeType type)
{
    if (type == GTexture::Change_RendererReleased)
    {
        DropTexture();
        mTextureRenderer = nullptr;
    }
}

void GImageInfo::DropTexture()
{
    if (mTexture)
    {
        // The texture holds a plain pointer to this object and may outlive it, so the handler goes
        // first.
        mTexture->RemoveChangeHandler(this);
        mTexture = GPtr<GTexture>();
    }
}
