#pragma once

class IZKUResourceManager;

// The resource system: the resource manager with its loaders and the precacher that loads the
// packages the game requests through AddResourceBundle and releases through RemoveResourceBundle.
class IZKAResourceSystem
{
public:
    virtual ~IZKAResourceSystem() = default;
    virtual IZKUResourceManager& getResourceManager() = 0;
    // 1 while the game simulation runs (from the start and after StartGameSimulation), 0 after
    // StopGameSimulation.
    virtual int getState() const = 0;
    // Pumps the system layer until every requested package has loaded or failed to.
    virtual void waitUntilPreGameResourcesAreLoaded() = 0;
    // One step of loading.
    virtual void update() = 0;
    virtual void unloadPreCachedResources() = 0;
};
