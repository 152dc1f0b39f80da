#pragma once
#include "logic/IZKProducer.h"
#include "resource/IZKPhoto.h"

class IZKPhotoCollection;

// Every photo of the collection, in its order, in place of what the list held.
class ZKAPhotoProducer : public IZKProducer<IZKPhoto>
{
public:
    explicit ZKAPhotoProducer(IZKPhotoCollection& photos) : mPhotos(photos) {}

    void produce(Items& items) override;

private:
    IZKPhotoCollection& mPhotos;
};
