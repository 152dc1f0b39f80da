/*
 * Forwards comparison building to the shared manager once the entity's handle is in the
 * description, so what is built can learn which entity it serves.
 */
#include "logic/rules/ZKEntityComparisonFactoryManager.h"

#include "logic/rules/ZKComparisonDescription.h"
#include "property/value/IZKPropertyMap.h"

ZKEntityComparisonFactoryManager::ZKEntityComparisonFactoryManager(IZKComparisonFactoryManager& shared,
                                                                   ZKEntityHandle const& entity)
    : mShared(shared), mEntity(entity)
{
}

IZKComparison* ZKEntityComparisonFactoryManager::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    // The handle must be written before the forward: the description is the only argument that can
    // carry the entity.
    ZKComparisonDescription::writeEntity(*description, mEntity);
    return mShared.create(description);
}

void ZKEntityComparisonFactoryManager::addFactory(ZKComparisonFactoryTypes::eFactoryTypes type,
                                                  IZKComparisonFactory* factory)
{
    mShared.addFactory(type, factory);
}
