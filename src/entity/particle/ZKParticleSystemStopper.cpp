/*
 * Keeps an entity's stoppable particle systems in a property vector on the entity itself, so the
 * stopper has no state of its own. The vector is made on the first add and stays, emptied, after a
 * stop. Its entries are counted references, which keep a system alive until it is removed or
 * stopped.
 */
#include "entity/particle/ZKParticleSystemStopper.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKPropertyType.h"
#include "property/value/PropertyTypeValuePair.h"
#include "property/value/ZKPropertyValue.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"

namespace
{
using SystemPtr = ZKURefCountedPtr<ZKRParticleSystem>;

// Null for an empty slot and for a value of another type, so callers can walk the vector without
// checking entries first.
ZKRParticleSystem* systemAt(IZKPropertyVector const& systems, unsigned long index)
{
    ZKPropertyValue const* const value = systems[index];
    SystemPtr const* const held = value != nullptr ? value->tryGet<SystemPtr>() : nullptr;
    return held != nullptr ? held->get() : nullptr;
}
} // namespace

void ZKParticleSystemStopper::add(IZKEntity& entity, ZKURefCountedPtr<ZKRParticleSystem>& system) const
{
    ZKURefCountedPtr<IZKPropertyVector> systems = entity.getPropertyVector(kStoppableParticleSystemsToken);
    if (!systems)
    {
        systems = new (kAllocBucketGeneral) ZKPropertyVector();
        // The entity and this function share the one vector, so entries added afterwards show up
        // on the entity. If the entity refuses the property, the system is not recorded.
        if (!systems || !entity.setProperty(kStoppableParticleSystemsToken, systems, kAllocBucketGeneral))
        {
            return;
        }
    }
    ZKPropertyValue* const value =
        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, system);
    if (value != nullptr)
    {
        systems->addProperty(kPropertyType_NotSerialized, value);
    }
}

void ZKParticleSystemStopper::remove(IZKEntity& entity, ZKURefCountedPtr<ZKRParticleSystem>& system) const
{
    ZKURefCountedPtr<IZKPropertyVector> const systems =
        entity.getPropertyVector(kStoppableParticleSystemsToken);
    if (!systems)
    {
        return;
    }
    for (unsigned long index = 0; index < systems->size(); ++index)
    {
        if (systemAt(*systems, index) == system.get())
        {
            // Removes the first match only and returns at once, because removing shifts the later
            // indexes.
            systems->removeProperty(index);
            return;
        }
    }
}

void ZKParticleSystemStopper::stop(IZKEntity* entity) const
{
    ZKURefCountedPtr<IZKPropertyVector> const systems =
        entity != nullptr ? entity->getPropertyVector(kStoppableParticleSystemsToken) : nullptr;
    if (!systems)
    {
        return;
    }
    for (unsigned long index = 0; index < systems->size(); ++index)
    {
        if (ZKRParticleSystem* const held = systemAt(*systems, index))
        {
            held->killEmittersNow();
        }
    }
    // Taken from the back, so no remaining entry has to move: three entries go in the order 2, 1,
    // 0. Counting down to 0 with count - 1 as the index also keeps the unsigned value from
    // wrapping.
    for (unsigned long count = systems->size(); count > 0; --count)
    {
        systems->removeProperty(count - 1);
    }
}
