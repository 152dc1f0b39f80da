/*
 * Copies the list of registry pointers and walks it once per pass, in the given order. The caller
 * must run registerMessageTypes before initMessageFactories, since prototypes are built with and
 * stored under the ids the first pass assigns.
 */
#include "core/message/ZKUMessageRegistrationManager.h"

#include "core/message/IZKMessageTypeRegistry.h"

ZKUMessageRegistrationManager::ZKUMessageRegistrationManager(
    std::span<IZKMessageTypeRegistry* const> registries, ZKUMessageTypeManager& typeManager,
    IZKUMessageFactory& factory)
    : mRegistries(registries.begin(), registries.end()), mTypeManager(typeManager), mFactory(factory)
{
}

void ZKUMessageRegistrationManager::registerMessageTypes()
{
    for (IZKMessageTypeRegistry* registry : mRegistries)
    {
        registry->registerMessageTypes(&mTypeManager);
    }
}

void ZKUMessageRegistrationManager::initMessageFactories()
{
    for (IZKMessageTypeRegistry* registry : mRegistries)
    {
        registry->initMessageFactory(&mFactory);
    }
}
