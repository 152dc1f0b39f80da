/*
 * Looks a description up by name and has it build a new system on each call, so callers do not
 * share one.
 */
#include "entity/particle/ZKParticleSystemLoader.h"

#include "core/file/ZKUResourceType.h"
#include "render/particle/ZKRParticleSystemDesc.h"
#include "resource/IZKUResourceManager.h"

ZKURefCountedPtr<ZKRParticleSystem>
ZKParticleSystemLoader::createParticleSystem(ZKUResourceName const& name) const
{
    if (mFailed.contains(name))
    {
        return nullptr;
    }
    ZKURefCountedPtr<ZKRParticleSystemDesc> const description =
        mResources.loadTyped<ZKRParticleSystemDesc>(name, true, kResourceTypePSys);
    if (!description)
    {
        // Nothing here takes a name out again, so a failure lasts as long as the loader.
        mFailed.insert(name);
        return nullptr;
    }
    return description->createSystem(kAllocBucketSystems);
}
