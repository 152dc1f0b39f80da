/*
 * Runs screenshot, compression and photo creation in turn; a null from compression or creation
 * means the handler is not called.
 */
#include "resource/ZKNewPhotoCreator.h"

#include "render/IZKScreenShotGenerator.h"
#include "render/material/IZKRTexture.h"
#include "resource/IZKNewPhotoHandler.h"
#include "resource/IZKTextureCompressor.h"
#include "resource/ZKCompressedPhotoFactory.h"
#include "resource/ZKPhotoCreationParams.h"

IZKPhoto* ZKNewPhotoCreator::createNewPhoto()
{
    ZKURefCountedPtr<IZKRTexture> const screenShot = mScreenShots.generate(mParams.width, mParams.height);
    IZKDataBuffer* const data = mCompressor.compressTexture(screenShot, kAllocBucketGeneral);
    if (data == nullptr)
    {
        return nullptr;
    }
    IZKPhoto* const photo = mPhotos.createPhotoFromData(data);
    if (photo != nullptr)
    {
        // The pointer returned below is the one the handler has just received, so the caller must
        // not treat it as its own.
        mHandler.handleNewPhoto(photo);
    }
    return photo;
}
