/*
 * Routes a description to the factory registered for its comparison type and returns what that
 * factory makes. A null description, or a lookup that finds no factory, gives null, so callers
 * must check the result.
 */
#include "logic/rules/ZKComparisonFactoryManager.h"

#include "property/keys/ZKPropKeys.h"

IZKComparison* ZKComparisonFactoryManager::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    IZKComparisonFactory* const factory =
        description ? mFactories.find(*description, kComparisonTypeToken) : nullptr;
    return factory != nullptr ? factory->create(description) : nullptr;
}

void ZKComparisonFactoryManager::addFactory(ZKComparisonFactoryTypes::eFactoryTypes type,
                                            IZKComparisonFactory* factory)
{
    mFactories.set(type, factory);
}
