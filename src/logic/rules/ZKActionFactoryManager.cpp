/*
 * Picks a factory by the description's "ActionType" and passes the whole description on to it.
 */
#include "logic/rules/ZKActionFactoryManager.h"

#include "property/keys/ZKPropKeys.h"

IZKAction* ZKActionFactoryManager::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    // Tested before it is dereferenced; a null description ends as null, like a kind without
    // factory.
    IZKActionFactory* const factory = description ? mFactories.find(*description, kActionTypeToken) : nullptr;
    return factory != nullptr ? factory->create(description) : nullptr;
}

void ZKActionFactoryManager::addFactory(ZKActionFactoryTypes::eFactoryTypes type, IZKActionFactory* factory)
{
    mFactories.set(type, factory);
}
