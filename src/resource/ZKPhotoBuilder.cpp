/*
 * Gathers an image, an information object and an id, and owns the first two until buildPhoto
 * passes them to a photo.
 */
#include "resource/ZKPhotoBuilder.h"

#include "core/memory/ZKMemoryOperators.h"
#include "resource/IZKPhotoInfo.h"
#include "resource/ZKAPhoto.h"

ZKPhotoBuilder::~ZKPhotoBuilder()
{
    clear();
}

void ZKPhotoBuilder::setImage(IZKPhotoImage* image)
{
    // Setting the pointer already held must not delete the object that is being kept.
    if (image != mpImage)
    {
        delete mpImage;
    }
    mpImage = image;
}

void ZKPhotoBuilder::setInfo(IZKPhotoInfo* info)
{
    if (info != mpInfo)
    {
        delete mpInfo;
    }
    mpInfo = info;
}

IZKPhoto* ZKPhotoBuilder::buildPhoto()
{
    IZKPhoto* photo = nullptr;
    if (mpImage != nullptr && mpInfo != nullptr)
    {
        photo = new (kAllocBucketGeneral) ZKAPhoto(mId, mpImage, mpInfo);
        if (photo != nullptr)
        {
            // The photo now holds both parts; left set, they would be deleted by the clear below.
            mpImage = nullptr;
            mpInfo = nullptr;
        }
    }
    clear();
    return photo;
}

void ZKPhotoBuilder::clear()
{
    setImage(nullptr);
    setInfo(nullptr);
    mId = 0;
}
