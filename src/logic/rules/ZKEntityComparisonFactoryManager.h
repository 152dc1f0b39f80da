#pragma once
#include "core/math/ZKEntityHandle.h"
#include "logic/rules/IZKComparisonFactoryManager.h"

// Builds comparisons on behalf of one entity through the shared manager: each description it
// builds from is stamped with the entity's handle under "TransientEntityHandle", which every later
// reader of the description then sees.
class ZKEntityComparisonFactoryManager final : public IZKComparisonFactoryManager
{
public:
    ZKEntityComparisonFactoryManager(IZKComparisonFactoryManager& shared, ZKEntityHandle const& entity);

    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;
    // The shared manager takes the factory.
    void addFactory(ZKComparisonFactoryTypes::eFactoryTypes type, IZKComparisonFactory* factory) override;

private:
    IZKComparisonFactoryManager& mShared;
    ZKEntityHandle mEntity;
};
