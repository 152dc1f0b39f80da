#pragma once
#include "logic/ZKProducerBuilder.h"
#include "resource/IZKPhoto.h"

class IZKPhotoCollection;

// Builds the photo album's lists over the photo collection.
class ZKAPhotoProducerBuilder : public ZKProducerBuilder<ZKAPhotoProducerBuilder, IZKPhoto>
{
public:
    explicit ZKAPhotoProducerBuilder(IZKPhotoCollection& photos) : mPhotos(photos) {}

    // Every photo of the collection, in its order; owned by the caller.
    IZKProducer<IZKPhoto>* createProducer() const;

private:
    IZKPhotoCollection& mPhotos;
};
