/*
 * Waits and updates do no work: each adds one to its own public counter and returns true at once.
 * Saving always reports false and loading always gives a null map, whatever the arguments. No
 * method here changes the state, so it stays at 1 until a test assigns the field directly.
 */
#pragma once
// A resource system with nothing to load: it counts the waits and loading steps it is asked for.
#include "resource/IZKAResourceSystem.h"
#include "support/NullResourceManager.h"

class CountingResourceSystem : public IZKAResourceSystem
{
public:
    IZKUResourceManager& getResourceManager() override { return manager; }
    bool waitUntilPreGameResourcesAreLoaded() override
    {
        ++waits;
        return true;
    }
    void unloadPreCachedResources() override {}
    bool update() override
    {
        ++updates;
        return true;
    }
    bool saveMapAsXML(ZKURefCountedPtr<IZKPropertyMap>, ZKUnicodeString const&) override { return false; }
    bool saveMap(ZKURefCountedPtr<IZKPropertyMap>, IZKUSynchronousFile&,
                 ZKPropertyMapSerializationType) override
    {
        return false;
    }
    ZKURefCountedPtr<IZKPropertyMap> loadMap(IZKStreamReader&, eAllocBucket) override { return nullptr; }
    int getState() const override { return state; }

    NullResourceManager manager;
    int state = 1;
    int waits = 0;
    int updates = 0;
};
