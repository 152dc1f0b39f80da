/*
 * Files controller factories by kind and hands each description to the factory its
 * kControllerFactoryTypeToken property selects.
 */
#include "game/app/registry/QXControllerFactoryManager.h"

#include "property/keys/ZKPropKeys.h"

IZKController* QXControllerFactoryManager::createController(IZKUMessageHandler& handler,
                                                            ZKEntityHandle& entity,
                                                            ZKURefCountedPtr<IZKPropertyMap> description)
{
    // The lookup dereferences the description, so null is ruled out first. It also has to precede
    // the std::move below, which gives the description away.
    IZKControllerFactory* const factory =
        description ? mFactories.find(*description, kControllerFactoryTypeToken) : nullptr;
    return factory != nullptr ? factory->createController(handler, entity, std::move(description)) : nullptr;
}

void QXControllerFactoryManager::addControllerFactory(ZKControllerFactoryTypes::eControllerFactoryTypes type,
                                                      IZKControllerFactory* factory)
{
    mFactories.set(type, factory);
}
