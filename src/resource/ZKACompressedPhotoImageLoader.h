#pragma once
#include "resource/IZKGameDataLoader.h"

class IZKPhotoBuilder;
class ZKCompressedImageFactory;

// Block 12: the whole compressed buffer of a photo's picture. A size beyond the block gives no
// picture.
class ZKACompressedPhotoImageLoader : public IZKGameDataLoader
{
public:
    ZKACompressedPhotoImageLoader(IZKPhotoBuilder& builder, ZKCompressedImageFactory const& images)
        : mBuilder(builder), mImages(images)
    {
    }

    void load(IZKStreamReader& reader, IZKGameDataLoaderRegistry& registry, unsigned int fileVersion,
              unsigned int blockVersion) override;
    ZKSaveBlockIDType getBlockType() const override { return kSaveBlockPhotoImage; }
    unsigned int getVersion() const override { return 0; }

private:
    IZKPhotoBuilder& mBuilder;
    ZKCompressedImageFactory const& mImages;
};
