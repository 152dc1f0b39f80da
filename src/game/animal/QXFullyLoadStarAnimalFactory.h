/*
 * Holds what star-animal completers have in common, so that a caller only has to supply the family
 * to filter by.
 */
#pragma once
#include "game/animal/IQXFullyLoadStarAnimalFactory.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"

class IZKThumbnailManager;
class IZKUResourceManager;

// Makes the star-animal completers over the resource manager and the instances' thumbnails.
class QXFullyLoadStarAnimalFactory final : public IQXFullyLoadStarAnimalFactory
{
public:
    // The three arguments are kept as references and must outlive the factory; resources and
    // thumbnails must also outlive each completer made, which refers to them directly.
    QXFullyLoadStarAnimalFactory(IZKUResourceManager const& resources, IZKThumbnailManager& thumbnails,
                                 ZKPropertyKeyToTypeMap const& keyTypes)
        : mResources(resources), mThumbnails(thumbnails), mKeyTypes(keyTypes)
    {
    }

    ZKURefCountedPtr<IZKPropertyMapOperator> create(ZKStringToken const& family) override;

private:
    IZKUResourceManager const& mResources;
    IZKThumbnailManager& mThumbnails;
    ZKPropertyKeyToTypeMap const& mKeyTypes;
};
