#pragma once
// A resource system with nothing to load: it counts the waits and loading steps it is asked for.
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

    NullResourceManager manager;
    int state = 1;
    int waits = 0;
    int updates = 0;
};
