#pragma once

class IZKUResourceManager;
class ZKUPropertyMapLoaderMaster;

// Registers the loaders and factories of the resource types a program loads, once the resource
// manager and the property-map loader master exist; the game supplies its own.
class IZKResourceRegistrar
{
public:
    virtual ~IZKResourceRegistrar() = default;
    virtual void Register(IZKUResourceManager& manager, ZKUPropertyMapLoaderMaster& loaderMaster) const = 0;
    // Undoes what Register set outside the resource manager.
    virtual void Unregister() const = 0;
};
