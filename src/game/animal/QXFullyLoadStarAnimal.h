#pragma once
#include "core/string/ZKStringToken.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/value/ZKPropertyCopierVisitorFactory.h"

#include <utility>

class IZKThumbnailManager;
class IZKUResourceManager;

// Completes an animal instance given in short form from the template its "StarAnimalInstanceData"
// names (the instance's own values win) and registers its "DefaultImage" as its thumbnail. Only a
// star animal keeps both keys; a complete instance ("DoNotDupeEntityInstance") is left alone.
class QXFullyLoadStarAnimal final : public IZKPropertyMapOperator
{
public:
    // An empty family takes every animal.
    QXFullyLoadStarAnimal(IZKUResourceManager const& resources, IZKThumbnailManager& thumbnails,
                          ZKPropertyKeyToTypeMap const& keyTypes, ZKStringToken family)
        : mResources(resources), mThumbnails(thumbnails), mCopiers(keyTypes), mFamily(std::move(family))
    {
    }

    void operate(IZKPropertyMap& instanceData) override;
    // True for an animal of another family than the filter's; one without a family is never excluded.
    bool excludeFamily(IZKPropertyMap const& instanceData) const;

private:
    IZKUResourceManager const& mResources;
    IZKThumbnailManager& mThumbnails;
    ZKPropertyCopierVisitorFactory mCopiers;
    ZKStringToken mFamily;
};
