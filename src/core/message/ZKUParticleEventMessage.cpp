/*
 * Builds a particle trigger message whose three values live in a property map rather than in
 * fields. One constructor asks the factory for a map and fills it, the other takes a map that
 * already exists, and both find the type id by name.
 */
#include "core/message/ZKUParticleEventMessage.h"

#include "core/file/ZKUResourceName.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"

namespace
{
unsigned int triggerEventTypeId()
{
    // The name token is built once, on the first call, while the id is looked up again on each
    // call.
    static ZKStringToken const sName("ParticleTriggerEvent");
    return ZKUMessageTypeManager::getMessageTypeManager()->findTypeId(sName);
}
} // namespace

ZKUParticleEventMessage::ZKUParticleEventMessage(unsigned int guid, ZKStringToken const& boneName,
                                                 ZKUResourceName const& particleSystem)
    : ZKPropertyMapMessage(triggerEventTypeId(),
                           ZKPropertyMapFactory().createPropertyMap(kAllocBucketParticles))
{
    if (ZKURefCountedPtr<IZKPropertyMap> const map = getVal())
    {
        // The keys and value types written here are what a reader of the map has to ask for.
        map->setProperty(kGUIDToken, guid, kAllocBucketParticles);
        map->setProperty(kBoneNameToken, boneName, kAllocBucketParticles);
        map->setProperty(kParticleSystemToken, particleSystem, kAllocBucketParticles);
    }
}

ZKUParticleEventMessage::ZKUParticleEventMessage(ZKURefCountedPtr<IZKPropertyMap> map)
    : ZKPropertyMapMessage(triggerEventTypeId(), map)
{
}

ZKUMessage* ZKUParticleEventMessage::clone() const
{
    return new (kAllocBucketParticles) ZKUParticleEventMessage(*this);
}
