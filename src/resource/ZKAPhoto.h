#pragma once
#include "resource/IZKPhoto.h"

// A photo owning its picture and information; saved as block 11 holding blocks 12 and 13.
class ZKAPhoto : public IZKPhoto
{
public:
    // Takes image and info over; neither may be null.
    ZKAPhoto(unsigned int id, IZKPhotoImage* image, IZKPhotoInfo* info)
        : mId(id), mpImage(image), mpInfo(info)
    {
    }
    ~ZKAPhoto() override;
    ZKAPhoto(ZKAPhoto const&) = delete;
    ZKAPhoto& operator=(ZKAPhoto const&) = delete;

    void save(IZKStreamWriter& writer) override;
    ZKSaveBlockIDType getBlockType() const override { return kSaveBlockPhoto; }
    unsigned int getVersion() const override { return 0; }
    ZKURefCountedPtr<IZKRTexture> getTexture() override;
    ZKURefCountedPtr<IZKRTexture> getThumbnailTexture() override;
    unsigned int writeToFile(IZKUSynchronousFile& file) override;

    unsigned int getId() const override { return mId; }
    IZKPhotoInfo& getPhotoInfo() override { return *mpInfo; }
    IZKPhotoInfo const& getPhotoInfo() const override { return *mpInfo; }

private:
    unsigned int mId;
    IZKPhotoImage* mpImage;
    IZKPhotoInfo* mpInfo;
};
