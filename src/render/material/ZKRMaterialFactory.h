#pragma once
#include "core/file/IZKUResourceFactory.h"

class ZKUTimekeeper;
class ZKUpdateablesSet;

// Makes the empty materials that the material loader fills, on the renderer's clock and set of
// per-frame updateables.
class ZKRMaterialFactory : public IZKUResourceFactory
{
public:
    ZKRMaterialFactory(ZKUTimekeeper const& time, ZKUpdateablesSet& updateables)
        : mTime(time), mUpdateables(updateables)
    {
    }
    ZKURefCountedPtr<IZKUResource> create(ZKUResourceName const& name, eAllocBucket bucket) override;

private:
    ZKUTimekeeper const& mTime;
    ZKUpdateablesSet& mUpdateables;
};
