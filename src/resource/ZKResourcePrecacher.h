#pragma once
#include "core/file/IZKUResource.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "entity/ZKController.h"

#include <vector>

class IZKPropertyMap;
class IZKUResourceManager;

// Keeps resources loaded while its entity lives: loads, when made, each of its data's "Resources"
// (maps of "ResourceName" and "ResourceType") and holds them until it is destroyed, so the cache
// cannot evict them. A resource that does not load, or an element lacking either key, is skipped.
class ZKResourcePrecacher final : public ZKController
{
public:
    static constexpr eAllocBucket kAllocBucketResources = kAllocBucketMemoryReporter;
    using Resources = std::vector<ZKURefCountedConstPtr<IZKUResource>,
                                  ZKAllocator<ZKURefCountedConstPtr<IZKUResource>, kAllocBucketResources>>;

    ZKResourcePrecacher(IZKUMessageHandler& handler, unsigned int id, IZKPropertyMap const& data,
                        IZKUResourceManager const& resources);

    void update() override {}
    Resources const& getResources() const { return mResources; }

private:
    Resources mResources;
};
