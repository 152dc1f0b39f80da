#pragma once
#include "logic/IZKProducer.h"
#include "resource/IZKPhoto.h"

#include <array>
#include <memory>

class IZKPhotoCollection;

// The album's three orders of the photos.
class QXPhotoFilters
{
public:
    enum ePhotoFilters
    {
        // By label.
        kAlphabetic = 0,
        // Newest first.
        kRecent = 1,
        // The favourites, in id order.
        kFavorites = 2,
        kFilterCount = 3,
    };

    explicit QXPhotoFilters(IZKPhotoCollection& photos);

    // out is emptied first; a filter the album does not know leaves it empty.
    void getPhotos(ePhotoFilters filter, IZKProducer<IZKPhoto>::Items& out) const;
    static ePhotoFilters getDefaultFilter() { return kAlphabetic; }

private:
    std::array<std::unique_ptr<IZKProducer<IZKPhoto>>, kFilterCount> mProducers;
};
