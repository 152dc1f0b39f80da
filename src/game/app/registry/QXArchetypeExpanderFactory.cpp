/*
 * Builds archetype expanders on the resource manager's property-map cache, a new one per call,
 * with no pointer kept here.
 */
#include "game/app/registry/QXArchetypeExpanderFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/cache/ZKArchetypeExpander.h"
#include "resource/IZKUResourceManager.h"

IZKArchetypeExpander* QXArchetypeExpanderFactory::createArchetypeExpander() const
{
    return new (kAllocBucketGeneral) ZKArchetypeExpander(mResources.getPropertyMapCache());
}
