/*
 * Gives pixel access to a texture through a lock taken in the constructor and released in the
 * destructor. Reads and writes ask the device texture where a pixel's components lie, then copy
 * them one by one. The texture is held by reference and must outlive the proxy.
 */
#include "resource/ZKTextureImageProxy.h"

#include "render/device/IRALTexture.h"
#include "render/material/IZKRTexture.h"

ZKTextureImageProxy::ZKTextureImageProxy(IZKRTexture& texture) : mTexture(texture)
{
    // The pitch is declared after the texels, so the lock fills it only once both exist.
    mpTexels = texture.lock(mPitch, 0, kRALCubemapFace_None);
}

ZKTextureImageProxy::~ZKTextureImageProxy()
{
    // A failed lock leaves the pointer null, and then there is nothing to unlock.
    if (mpTexels != nullptr)
    {
        mTexture.unlock();
    }
}

void ZKTextureImageProxy::getPixel(unsigned int x, unsigned int y, Color& color) const
{
    IRALTexture const* const device = mTexture.getRALTexture();
    ConstColor at{};
    // On failure the caller's colour is left untouched, so it should hold a usable value
    // beforehand. The checks run left to right, so the device is not asked without texels.
    if (mpTexels == nullptr || device == nullptr ||
        !device->calcColorComponentPositionsConst(x, y, mpTexels, mTexture.getRalInfo().surfaceFormat, mPitch,
                                                  at.red, at.green, at.blue, at.alpha))
    {
        return;
    }
    *color.red = *at.red;
    *color.green = *at.green;
    *color.blue = *at.blue;
    // Alpha is optional on both sides: the position can be null, and so can the caller's pointer.
    // Red, green and blue must point somewhere.
    if (at.alpha != nullptr && color.alpha != nullptr)
    {
        *color.alpha = *at.alpha;
    }
}

void ZKTextureImageProxy::setPixel(unsigned int x, unsigned int y, ConstColor const& color)
{
    IRALTexture* const device = mTexture.getRALTexture();
    Color at{};
    if (mpTexels == nullptr || device == nullptr ||
        !device->calcColorComponentPositions(x, y, mpTexels, mTexture.getRalInfo().surfaceFormat, mPitch,
                                             at.red, at.green, at.blue, at.alpha))
    {
        return;
    }
    *at.red = *color.red;
    *at.green = *color.green;
    *at.blue = *color.blue;
    // When either side has no alpha, the texel's alpha is left as it was.
    if (at.alpha != nullptr && color.alpha != nullptr)
    {
        *at.alpha = *color.alpha;
    }
}

unsigned int ZKTextureImageProxy::getWidth() const
{
    return mTexture.getRalInfo().width;
}

unsigned int ZKTextureImageProxy::getHeight() const
{
    return mTexture.getRalInfo().height;
}
