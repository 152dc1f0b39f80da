/*
 * Fills the caller's list with the collection's photo pointers, index by index.
 */
#include "resource/ZKAPhotoProducer.h"

#include "resource/IZKPhotoCollection.h"

void ZKAPhotoProducer::produce(Items& items)
{
    items.resize(mPhotos.getPhotoCount(), nullptr);
    for (unsigned long i = 0; i < items.size(); ++i)
    {
        items[i] = mPhotos.getPhotoAt(i);
    }
}
