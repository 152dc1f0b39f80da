#pragma once
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "render/particle/ZKRParticleSystem.h"

#include <functional>
#include <set>

class IZKUResourceManager;

// Makes particle systems from their descriptions by resource name. A name that failed to load is
// remembered and never tried again.
class ZKParticleSystemLoader
{
public:
    static constexpr eAllocBucket kAllocBucketSystems = static_cast<eAllocBucket>(41);

    explicit ZKParticleSystemLoader(IZKUResourceManager const& resources) : mResources(resources) {}

    // Null for a name that does not load, now or before.
    ZKURefCountedPtr<ZKRParticleSystem> createParticleSystem(ZKUResourceName const& name) const;

private:
    IZKUResourceManager const& mResources;
    mutable std::set<ZKUResourceName, std::less<>, ZKAllocator<ZKUResourceName, kAllocBucketGeneral>> mFailed;
};
