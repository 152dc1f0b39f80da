#pragma once
// A resource system with nothing to load: it counts the waits and loading steps it is asked for,
// saves no map and reads none.
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKAResourceSystem.h"
#include "support/NullResourceManager.h"

class CountingResourceSystem : public IZKAResourceSystem
{
public:
    IZKUResourceManager& getResourceManager() override { return manager; }
    int getState() const override { return state; }
    void waitUntilPreGameResourcesAreLoaded() override { ++waits; }
    void update() override { ++updates; }
    void unloadPreCachedResources() override {}
    bool saveMap(ZKURefCountedPtr<IZKPropertyMap>, IZKUSynchronousFile&,
                 ZKPropertyMapSerializationType) override
    {
        return false;
    }
    ZKURefCountedPtr<IZKPropertyMap> loadMap(IZKStreamReader&, eAllocBucket) override { return nullptr; }

    NullResourceManager manager;
    int state = 1;
    int waits = 0;
    int updates = 0;
};
