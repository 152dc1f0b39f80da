/*
 * Works out the exhibit's photo limits afresh on each call, so changes in the gallery or the
 * collection show at once.
 */
#include "game/photo/QXExhibitPhotoSlots.h"

#include "game/photo/QXPhotoParams.h"
#include "resource/IZKPhotoCollection.h"

#include <algorithm>

unsigned int QXExhibitPhotoSlots::getTotalSlots() const
{
    // A negative maximum counts as 0, because the cast would make it a huge limit.
    unsigned int const own =
        mParams.maxExhibitPhotos > 0 ? static_cast<unsigned int>(mParams.maxExhibitPhotos) : 0;
    return std::min(own, mGallery.getAvailableSlots());
}

unsigned int QXExhibitPhotoSlots::getUsedSlots() const
{
    return static_cast<unsigned int>(mPhotos.getPhotoCount());
}

unsigned int QXExhibitPhotoSlots::getAvailableSlots() const
{
    unsigned int const total = getTotalSlots();
    unsigned int const used = getUsedSlots();
    // Total 5 and used 3 leave 2; total 3 and used 5 would wrap around in unsigned arithmetic.
    return total > used ? total - used : 0;
}
