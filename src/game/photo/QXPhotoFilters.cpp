/*
 * Builds one producer for each filter at construction and picks among them by the filter's number,
 * so each array slot has to match its enumerator.
 */
#include "game/photo/QXPhotoFilters.h"

#include "core/memory/ZKMemoryOperators.h"
#include "resource/ZKAPhotoProducerBuilder.h"
#include "resource/ZKAlphabeticPhotoComparer.h"
#include "resource/ZKFavoritePhotoPredicate.h"
#include "resource/ZKRecentPhotoComparer.h"

QXPhotoFilters::QXPhotoFilters(IZKPhotoCollection& photos)
{
    ZKAPhotoProducerBuilder const builder(photos);
    mProducers[kAlphabetic].reset(
        builder.createSortedProducer(new (kAllocBucketGeneral) ZKAlphabeticPhotoComparer()));
    mProducers[kRecent].reset(
        builder.createSortedProducer(new (kAllocBucketGeneral) ZKRecentPhotoComparer()));
    mProducers[kFavorites].reset(
        builder.createFilteredProducer(new (kAllocBucketGeneral) ZKFavoritePhotoPredicate()));
}

void QXPhotoFilters::getPhotos(ePhotoFilters filter, IZKProducer<IZKPhoto>::Items& out) const
{
    out.clear();
    // The range is tested before indexing because an enum can carry a cast number: 3, kFilterCount
    // itself, gives an empty list, and so does a producer that is null.
    if (filter >= 0 && filter < kFilterCount && mProducers[filter] != nullptr)
    {
        mProducers[filter]->produce(out);
    }
}
