/*
 * Builds a photo from a picture, a fresh info record and a generated id, undoing the work when a
 * part is missing. An id is drawn only when both parts exist.
 */
#include "resource/ZKCompressedPhotoFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "resource/IZKDataBuffer.h"
#include "resource/ZKAPhoto.h"
#include "resource/ZKCompressedImageFactory.h"
#include "resource/ZKPhotoInfo.h"

IZKPhoto* ZKCompressedPhotoFactory::createPhotoFromData(IZKDataBuffer* data) const
{
    IZKPhotoImage* const image = mImages.createImage(data);
    IZKPhotoInfo* const info = new (kAllocBucketGeneral) ZKPhotoInfo();
    ZKAPhoto* const photo = image != nullptr && info != nullptr ? new (kAllocBucketGeneral)
                                                                      ZKAPhoto(mIds.generateID(), image, info)
                                                                : nullptr;
    if (photo == nullptr)
    {
        delete info;
        // Once made, the image owns data and frees it in its destructor; deleting data here as
        // well would free it twice.
        if (image == nullptr)
        {
            delete data;
        }
        delete image;
    }
    return photo;
}
