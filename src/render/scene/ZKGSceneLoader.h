#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "render/scene/ZKGScene.h"

class IZKUResourceManager;
class ZKGHKXResource;
class ZKUResourceName;

// Builds scenes from scene files (".hkx", resource type 19).
class ZKGSceneLoader
{
public:
    virtual ~ZKGSceneLoader() = default;

    // The scene of the named scene file, loaded through the manager's cache; null when the file
    // does not load or is no scene (see loadFromHKX).
    virtual ZKURefCountedPtr<ZKGScene> loadScene(ZKUResourceName const& name,
                                                 IZKUResourceManager const& manager) const;

    // The scene of a loaded scene file; null without a resource, root container, "hkxScene" or
    // root node. A file without an animation container gives a scene without models or cameras.
    ZKURefCountedPtr<ZKGScene> loadFromHKX(ZKUResourceName const& name,
                                           ZKURefCountedConstPtr<ZKGHKXResource> resource) const;
};
