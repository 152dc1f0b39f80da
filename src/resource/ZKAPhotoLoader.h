#pragma once
#include "resource/IZKGameDataLoader.h"

class IZKNewPhotoHandler;
class IZKPhotoBuilder;

// Block 11: a photo's id, then its nested picture and information, which the builder assembles.
// A photo missing a part, or read from data found corrupt, is not handed over.
class ZKAPhotoLoader : public IZKGameDataLoader
{
public:
    ZKAPhotoLoader(IZKPhotoBuilder& builder, IZKNewPhotoHandler& handler)
        : mBuilder(builder), mHandler(handler)
    {
    }

    void load(IZKStreamReader& reader, IZKGameDataLoaderRegistry& registry, unsigned int fileVersion,
              unsigned int blockVersion) override;
    ZKSaveBlockIDType getBlockType() const override { return kSaveBlockPhoto; }
    unsigned int getVersion() const override { return 0; }

private:
    IZKPhotoBuilder& mBuilder;
    IZKNewPhotoHandler& mHandler;
};
