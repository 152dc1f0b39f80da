/*
 * Stands in for a photo where a slot has none, so that callers can use the photo interface without
 * testing for a null photo. Saving and writing do nothing, and the information comes from another
 * shared null object.
 */
#pragma once
#include "resource/IZKPhoto.h"

// The placeholder of an empty photo slot: id 0, no picture, the null information.
class ZKNullPhoto : public IZKPhoto
{
public:
    static ZKNullPhoto kNullPhoto;

    void save(IZKStreamWriter&) override {}
    ZKSaveBlockIDType getBlockType() const override { return kSaveBlockNull; }
    unsigned int getVersion() const override { return 0; }
    // Callers still have to test the texture, since both getters return null.
    ZKURefCountedPtr<IZKRTexture> getTexture() override { return nullptr; }
    ZKURefCountedPtr<IZKRTexture> getThumbnailTexture() override { return nullptr; }
    unsigned int writeToFile(IZKUSynchronousFile&) override { return 0; }

    unsigned int getId() const override { return 0; }
    IZKPhotoInfo& getPhotoInfo() override;
    IZKPhotoInfo const& getPhotoInfo() const override;
};
