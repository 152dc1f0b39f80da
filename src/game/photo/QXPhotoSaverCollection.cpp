/*
 * Forwards to the photo collection; a photo is itself the saver of its block.
 */
#include "game/photo/QXPhotoSaverCollection.h"

#include "resource/IZKPhoto.h"
#include "resource/IZKPhotoCollection.h"

IZKGameDataSaver* QXPhotoSaverCollection::getSaverAt(unsigned long index)
{
    return mPhotos.getPhotoAt(index);
}

unsigned long QXPhotoSaverCollection::getSaverCount() const
{
    return mPhotos.getPhotoCount();
}
