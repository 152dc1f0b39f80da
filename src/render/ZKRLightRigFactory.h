#pragma once
#include "core/file/IZKUResourceFactory.h"
#include "render/ZKRLightRig.h"

class IZKRLightManager;
class IZKUMessageHandler;

// Makes the light rigs the loaders fill, and the private copies places draw with.
class ZKRLightRigFactory : public IZKUResourceFactory
{
public:
    // Clones are made in bucket.
    ZKRLightRigFactory(IZKUMessageHandler& handler, IZKRLightManager& manager, eAllocBucket bucket)
        : mHandler(handler), mManager(manager), mBucket(bucket)
    {
    }

    // An empty rig; null when no memory could be had.
    ZKURefCountedPtr<IZKUResource> create(ZKUResourceName const& name, eAllocBucket bucket) override;
    // A copy of rig with device lights of its own; null when no memory could be had.
    ZKURefCountedPtr<ZKRLightRig> clone(ZKRLightRig const& rig) const;

private:
    IZKUMessageHandler& mHandler;
    IZKRLightManager& mManager;
    eAllocBucket mBucket;
};
