/*
 * Works out the room in the gallery from the configured limit and a stored used count.
 * prepareForSave copies the live photo count into that number, so it has to run before
 * saveToPropertyMap.
 */
#include "game/photo/QXGalleryPhotoSlots.h"

#include "game/app/registry/QXPropKeys.h"
#include "game/photo/QXPhotoParams.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKPhotoCollection.h"

unsigned int QXGalleryPhotoSlots::getTotalSlots() const
{
    return mParams.maxGalleryPhotos > 0 ? static_cast<unsigned int>(mParams.maxGalleryPhotos) : 0;
}

unsigned int QXGalleryPhotoSlots::getAvailableSlots() const
{
    unsigned int const total = getTotalSlots();
    // The test keeps the unsigned subtraction from wrapping: 44 slots with 50 used give 0.
    return total > mUsed ? total - mUsed : 0;
}

void QXGalleryPhotoSlots::prepareForSave()
{
    mUsed = static_cast<unsigned int>(mPhotos.getPhotoCount());
}

void QXGalleryPhotoSlots::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    // Older versions load as 0 used slots.
    int const count = version >= kFirstVersionWithPhotoCount ? map.getInt(kPhotoCountToken, 0) : 0;
    mUsed = count > 0 ? static_cast<unsigned int>(count) : 0;
}

void QXGalleryPhotoSlots::saveToPropertyMap(IZKPropertyMap& map)
{
    map.setProperty(kPhotoCountToken, static_cast<int>(mUsed), kAllocBucketGeneral);
}
