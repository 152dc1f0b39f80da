#pragma once
#include "resource/IZKGameDataSaverCollection.h"

class IZKPhotoCollection;

// The photos as the photographs file's blocks, in id order.
class QXPhotoSaverCollection final : public IZKGameDataSaverCollection
{
public:
    explicit QXPhotoSaverCollection(IZKPhotoCollection& photos) : mPhotos(photos) {}

    IZKGameDataSaver* getSaverAt(unsigned long index) override;
    unsigned long getSaverCount() const override;

private:
    IZKPhotoCollection& mPhotos;
};
