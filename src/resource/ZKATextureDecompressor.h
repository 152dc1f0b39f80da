#pragma once
#include "resource/IZKTextureDecompressor.h"

class IZKErrorHandler;
class IZKImageDecompressor;
class IZKRTextureFactory;

// Decodes compressed bytes into new textures that the factory makes over the render device.
// Compressed pictures come from save data a player can alter, so a picture larger than any the
// game makes is refused before a texture is made, and every picture that gives no texture is
// reported.
class ZKATextureDecompressor : public IZKTextureDecompressor
{
public:
    // The largest picture the game makes is a 320 x 240 photo (its thumbnail is half that); a
    // photo configuration could at most raise it to the 640 x 480 frame the photo is taken from.
    // Sides up to 1024 leave a margin over the frame.
    static constexpr unsigned int kMaxPictureSide = 1024;

    ZKATextureDecompressor(IZKRTextureFactory& textures, IZKImageDecompressor& decompressor,
                           IZKErrorHandler& errors)
        : mTextures(textures), mDecompressor(decompressor), mErrors(errors)
    {
    }

    ZKURefCountedPtr<IZKRTexture> createTexture(IZKBufferedInput& input, int divisor) override;

private:
    IZKRTextureFactory& mTextures;
    IZKImageDecompressor& mDecompressor;
    IZKErrorHandler& mErrors;
};
