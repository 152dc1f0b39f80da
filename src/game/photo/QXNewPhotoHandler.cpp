/*
 * Passes the photo to the registry, then counts the call.
 */
#include "game/photo/QXNewPhotoHandler.h"

#include "resource/IZKPhotoRegistry.h"

void QXNewPhotoHandler::handleNewPhoto(IZKPhoto* photo)
{
    mRegistry.addPhoto(photo);
    ++mCount;
}
