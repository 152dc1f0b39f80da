/*
 * Makes the registries on the first registration call, hands them to a short-lived
 * ZKUMessageRegistrationManager that runs the two passes over them, and deletes them with this
 * object. The list outlives the call, so a later call runs the same registries again instead of
 * making new ones.
 */
#include "game/app/QXMessageRegistrationManager.h"

#include "ai/JVRMessageTypeRegistry.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMessageTypeRegistry.h"
#include "core/message/ZKUMessageRegistrationManager.h"
#include "core/message/ZKUMessageTypeRegistry.h"
#include "game/app/registry/QXMessageTypeRegistry.h"
#include "physics/ZKNavMessageTypeRegistry.h"
#include "render/ZKRMessageTypeRegistry.h"
#include "render/device/RALMessageTypeRegistry.h"
#include "ui/message/ZKUIMessageTypeRegistry.h"

QXMessageRegistrationManager::~QXMessageRegistrationManager()
{
    // The vector holds raw pointers and would not delete what they point to. Copying is ruled out
    // in the header, so no two managers delete the same registry.
    for (IZKMessageTypeRegistry* registry : mRegistries)
    {
        delete registry;
    }
}

void QXMessageRegistrationManager::registerAllMessageTypes(ZKUMessageTypeManager& typeManager,
                                                           IZKUMessageFactory& factory)
{
    if (mRegistries.empty())
    {
        setupRegistryContainer();
    }
    ZKUMessageRegistrationManager registration(mRegistries, typeManager, factory);
    registration.registerMessageTypes();
    registration.initMessageFactories();
}

void QXMessageRegistrationManager::setupRegistryContainer()
{
    // The array only carries the pointers to the loop below; from there mRegistries owns them.
    IZKMessageTypeRegistry* const registries[] = {
        new (kAllocBucketGeneral) ZKUMessageTypeRegistry(),
        new (kAllocBucketGeneral) QXMessageTypeRegistry(),
        new (kAllocBucketGeneral) ZKUIMessageTypeRegistry(),
        new (kAllocBucketGeneral) JVRMessageTypeRegistry(),
        new (kAllocBucketGeneral) ZKAMessageTypeRegistry(),
        new (kAllocBucketGeneral) ZKRMessageTypeRegistry(),
        new (kAllocBucketGeneral) RALMessageTypeRegistry(),
        new (kAllocBucketGeneral) ZKNavMessageTypeRegistry(),
    };
    for (IZKMessageTypeRegistry* registry : registries)
    {
        // A registry that found no memory is left out; the others keep their own id ranges.
        if (registry != nullptr)
        {
            mRegistries.push_back(registry);
        }
    }
}
