#pragma once
#include "game/photo/IQXPhotoSlots.h"

class IZKPhotoCollection;
struct QXPhotoParams;

// The exhibit's slots: its own maximum, but no more than the gallery still has free. Every photo
// held counts as used.
class QXExhibitPhotoSlots final : public IQXPhotoSlots
{
public:
    QXExhibitPhotoSlots(QXPhotoParams const& params, IQXPhotoSlots const& gallery,
                        IZKPhotoCollection const& photos)
        : mParams(params), mGallery(gallery), mPhotos(photos)
    {
    }

    unsigned int getAvailableSlots() const override;
    unsigned int getUsedSlots() const override;
    unsigned int getTotalSlots() const override;

private:
    QXPhotoParams const& mParams;
    IQXPhotoSlots const& mGallery;
    IZKPhotoCollection const& mPhotos;
};
