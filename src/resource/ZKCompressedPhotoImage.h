#pragma once
#include "resource/IZKPhotoImage.h"

class IZKDataBuffer;
class IZKImageDecompressor;
class IZKTextureDecompressor;

// A picture kept as a JPEG stream in a buffer of fixed size, decoded anew on every request; saved
// as block 12 with the whole buffer, leftover bytes included.
class ZKCompressedPhotoImage : public IZKPhotoImage
{
public:
    // Takes data over.
    ZKCompressedPhotoImage(IZKDataBuffer* data, IZKTextureDecompressor& textures,
                           IZKImageDecompressor& images)
        : mpData(data), mTextures(textures), mImages(images)
    {
    }
    ~ZKCompressedPhotoImage() override;
    ZKCompressedPhotoImage(ZKCompressedPhotoImage const&) = delete;
    ZKCompressedPhotoImage& operator=(ZKCompressedPhotoImage const&) = delete;

    void save(IZKStreamWriter& writer) override;
    ZKSaveBlockIDType getBlockType() const override { return kSaveBlockPhotoImage; }
    unsigned int getVersion() const override { return 0; }
    ZKURefCountedPtr<IZKRTexture> getTexture() override;
    // Decoded at half size.
    ZKURefCountedPtr<IZKRTexture> getThumbnailTexture() override;
    // The JPEG stream alone; nothing when the data does not decode.
    unsigned int writeToFile(IZKUSynchronousFile& file) override;

private:
    IZKDataBuffer* mpData;
    IZKTextureDecompressor& mTextures;
    IZKImageDecompressor& mImages;
};
