#pragma once
#include "resource/IZKTextureDecompressor.h"

class IZKImageDecompressor;
class IZKRTextureFactory;

// Decodes compressed bytes into new textures that the factory makes over the render device.
class ZKATextureDecompressor : public IZKTextureDecompressor
{
public:
    ZKATextureDecompressor(IZKRTextureFactory& textures, IZKImageDecompressor& decompressor)
        : mTextures(textures), mDecompressor(decompressor)
    {
    }

    ZKURefCountedPtr<IZKRTexture> createTexture(IZKBufferedInput& input, int divisor) override;

private:
    IZKRTextureFactory& mTextures;
    IZKImageDecompressor& mDecompressor;
};
