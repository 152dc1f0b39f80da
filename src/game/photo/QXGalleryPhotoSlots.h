#pragma once
#include "game/photo/IQXPhotoSlots.h"
#include "property/value/IZKPropertyMapSerializable.h"

class IZKPhotoCollection;
struct QXPhotoParams;

// The gallery's slots. The used count is what the photographs file held when last saved or
// loaded, not the live count: photos taken since do not use gallery slots until the next save.
// Saved as "PhotoCount" in the zoo data file.
class QXGalleryPhotoSlots final : public IQXPhotoSlots, public IZKPropertyMapSerializable
{
public:
    static constexpr unsigned int kFirstVersionWithPhotoCount = 8;

    QXGalleryPhotoSlots(QXPhotoParams const& params, IZKPhotoCollection& photos)
        : mParams(params), mPhotos(photos)
    {
    }

    unsigned int getAvailableSlots() const override;
    unsigned int getUsedSlots() const override { return mUsed; }
    unsigned int getTotalSlots() const override;
    void prepareForSave();
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;

private:
    QXPhotoParams const& mParams;
    IZKPhotoCollection& mPhotos;
    unsigned int mUsed = 0;
};
