/*
 * Ties the loader of one block type to a single photo builder, which receives the result of load.
 */
#pragma once
#include "resource/IZKGameDataLoader.h"

class IZKPhotoBuilder;

// Block 13: a photo's favourite flag and label.
class ZKAPhotoInfoLoader : public IZKGameDataLoader
{
public:
    explicit ZKAPhotoInfoLoader(IZKPhotoBuilder& builder) : mBuilder(builder) {}

    void load(IZKStreamReader& reader, IZKGameDataLoaderRegistry& registry, unsigned int fileVersion,
              unsigned int blockVersion) override;
    ZKSaveBlockIDType getBlockType() const override { return kSaveBlockPhotoInfo; }
    // load ignores the version arguments it gets, so a block of another version is read the same
    // way.
    unsigned int getVersion() const override { return 0; }

private:
    // Held by reference, so the builder must outlive the loader.
    IZKPhotoBuilder& mBuilder;
};
