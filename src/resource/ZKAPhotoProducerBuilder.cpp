/*
 * Allocates each producer from the general bucket, bound to the same photo collection.
 */
#include "resource/ZKAPhotoProducerBuilder.h"

#include "core/memory/ZKMemoryOperators.h"
#include "resource/ZKAPhotoProducer.h"

IZKProducer<IZKPhoto>* ZKAPhotoProducerBuilder::createProducer() const
{
    return new (kAllocBucketGeneral) ZKAPhotoProducer(mPhotos);
}
