/*
 * Ties a shared action registry to one entity by stamping descriptions with its handle before the
 * shared manager builds from them. Factories added here go to that shared manager, not to a
 * separate set.
 */
#include "logic/rules/ZKEntityActionFactoryManager.h"

#include "logic/rules/ZKComparisonDescription.h"
#include "property/value/IZKPropertyMap.h"

ZKEntityActionFactoryManager::ZKEntityActionFactoryManager(IZKActionFactoryManager& shared,
                                                           ZKEntityHandle const& entity)
    : mShared(shared), mEntity(entity)
{
}

IZKAction* ZKEntityActionFactoryManager::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    // Has to precede create, so that a factory reading the handle finds this entity.
    ZKComparisonDescription::writeEntity(*description, mEntity);
    return mShared.create(description);
}

void ZKEntityActionFactoryManager::addFactory(ZKActionFactoryTypes::eFactoryTypes type,
                                              IZKActionFactory* factory)
{
    mShared.addFactory(type, factory);
}
