#pragma once

// The root of resource loading, as the services that start up before the game use it.
class IZKAResourceSystem
{
public:
    virtual ~IZKAResourceSystem() = default;
    // Returns once the resources queued before the game, a bundle just added included, are loaded;
    // disc errors are shown and waited out meanwhile.
    virtual void waitUntilPreGameResourcesAreLoaded() = 0;
};
