#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/animal/QXAnimalGalleryFilterTypes.h"

#include <vector>

class IZKPropertyMap;
class ZKStringToken;

// Gathers the animals a gallery screen lists for an exhibit.
class IQXGUIAnimalGalleryDataFetcher
{
public:
    using Animals = std::vector<ZKURefCountedPtr<IZKPropertyMap>>;

    virtual ~IQXGUIAnimalGalleryDataFetcher() = default;
    // The instance data of the animals listed for the exhibit and family (empty: every family),
    // merged into one list and run through the filter's chain; out is replaced.
    virtual void getFilteredGalleryList(ZKStringToken const& exhibit, ZKStringToken const& family,
                                        eAnimalGalleryFilterTypes filter, Animals& out) = 0;
};
