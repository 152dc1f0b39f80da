/*
 * Deletes by id, after which the caller's pointer to a held photo is dangling.
 */
#include "game/photo/QXPhotoChangeHandler.h"

#include "resource/IZKPhoto.h"
#include "resource/IZKPhotoRegistry.h"

void QXPhotoChangeHandler::handlePhotoDeleted(IZKPhoto* photo)
{
    mRegistry.deletePhoto(photo->getId());
}

void QXPhotoChangeHandler::reset()
{
    mRegistry.clear();
}
