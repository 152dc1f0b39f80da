#pragma once

class IZKDataBuffer;
class IZKImageDecompressor;
class IZKPhotoImage;
class IZKTextureDecompressor;

// Makes compressed photo pictures that decode through the given decompressors.
class ZKCompressedImageFactory
{
public:
    ZKCompressedImageFactory(IZKTextureDecompressor& textures, IZKImageDecompressor& images)
        : mTextures(textures), mImages(images)
    {
    }

    // A new picture owning data.
    IZKPhotoImage* createImage(IZKDataBuffer* data) const;

private:
    IZKTextureDecompressor& mTextures;
    IZKImageDecompressor& mImages;
};
