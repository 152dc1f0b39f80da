#include "core/message/ZKUMessageRegistrationManager.h"

#include "core/message/IZKMessageTypeRegistry.h"

ZKUMessageRegistrationManager::ZKUMessageRegistrationManager(
    std::initializer_list<IZKMessageTypeRegistry*> registries, ZKUMessageTypeManager& typeManager,
    IZKUMessageFactory& factory)
    : mRegistries(registries), mTypeManager(typeManager), mFactory(factory)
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
