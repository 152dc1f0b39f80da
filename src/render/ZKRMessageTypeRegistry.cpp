/*
 * Tells the message system about the renderer's messages in two steps. registerMessageTypes
 * registers the names under ids counted from kFirstTypeId, and initMessageFactory then gives the
 * factory a prototype for each type it should be able to make. The second step uses the ids, so
 * they have to be assigned before it runs. Simple prototypes come from the tables, while two
 * particle messages with classes of their own are built by hand between them.
 */
#include "render/ZKRMessageTypeRegistry.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageFactory.h"
#include "core/message/ZKUMessageRegistryTable.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "core/message/ZKUParticleEventMessage.h"
#include "render/ZKRMsg.h"

namespace
{
constexpr eAllocBucket kAllocBucketRenderer = static_cast<eAllocBucket>(41);

using TypeName = ZKUMessageRegistryTable::TypeName;
using Prototype = ZKUMessageRegistryTable::Prototype;
using enum ZKUMessageRegistryTable::eKind;

// The table holds the addresses of the ids because their values are assigned only at run time. Its
// eight entries take 13000 to 13007, so another entry would also need 13008.
constexpr TypeName kTypeNames[] = {
    {"RemoveGlobalMaterialCallback", &ZKRMsg::RemoveGlobalMaterialCallback},
    {"PrintDevText", &ZKRMsg::PrintDevText},
    {"DisplayDevText", &ZKRMsg::DisplayDevText},
    {"AddOrRemoveHideableMesh", &ZKRMsg::AddOrRemoveHideableMesh},
    {"ToggleHiddenMeshes", &ZKRMsg::ToggleHiddenMeshes},
    {"DrawBounds", &ZKRMsg::DrawBounds},
    {"DrawSkeleton", &ZKRMsg::DrawSkeleton},
    {"InteroplateLight", &ZKRMsg::InteroplateLight},
};

// Before the particle messages.
constexpr Prototype kLeadingPrototypes[] = {
    {&ZKRMsg::DisplayDevText, kBool, kAllocBucketRenderer, 1},
    {&ZKUMsg::ParticleStopEvent, kPropertyMap, kAllocBucketRenderer},
};

// After them.
constexpr Prototype kTrailingPrototypes[] = {
    {&ZKUMsg::TriggerSurfaceParticlesAtTransform, kPropertyMap, kAllocBucketRenderer},
    {&ZKRMsg::ToggleHiddenMeshes, kPropertyMap, kAllocBucketRenderer},
    {&ZKRMsg::InteroplateLight, kPropertyMap, kAllocBucketRenderer},
};
} // namespace

void ZKRMessageTypeRegistry::registerMessageTypes(ZKUMessageTypeManager* typeManager)
{
    // typeManager is dereferenced without a test, so it must not be null; the same holds for
    // factory below.
    ZKUMessageRegistryTable::registerTypeNames(*typeManager, kFirstTypeId, kTypeNames);
}

void ZKRMessageTypeRegistry::initMessageFactory(IZKUMessageFactory* factory)
{
    ZKUMessageRegistryTable::registerPrototypes(*factory, kLeadingPrototypes);
    // These constructors need arguments, so the prototype is given an invalid GUID, a default
    // token and the invalid resource name as placeholders.
    factory->registerMessagePrototype(
        ZKUMsg::ParticleTriggerEvent,
        new (kAllocBucketRenderer) ZKUParticleEventMessage(IZKUGUIDGenerator::kInvalidGUID, ZKStringToken(),
                                                           ZKUResourceName::sInvalidResourceName));
    factory->registerMessagePrototype(ZKUMsg::ParticleTriggerAtTransformEvent,
                                      new (kAllocBucketRenderer) ZKUParticleAtTransformEventMessage(
                                          ZKUTransform(), ZKUResourceName::sInvalidResourceName, false));
    ZKUMessageRegistryTable::registerPrototypes(*factory, kTrailingPrototypes);
}
