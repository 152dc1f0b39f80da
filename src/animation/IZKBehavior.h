#pragma once
#include "core/math/ZKURefCounted.h"
#include "core/math/ZKURefCountedPtr.h"

class IZKUResourceManager;
class ZKEntityHandle;
class ZKStringToken;
class ZKUnicodeString;

// One behaviour graph of the kit, loaded from its file; clones share the loaded data.
class IZKBehavior : public ZKURefCounted
{
public:
    virtual ~IZKBehavior() = default;
    // Loads the graph's animations from the asset folder, their names prefixed; false when they
    // cannot be loaded.
    virtual bool createAndLoadBehaviorResources(IZKUResourceManager const& resources,
                                                ZKUnicodeString const& assetFolder,
                                                ZKUnicodeString const& animationPrefix, ZKStringToken const& graphName,
                                                ZKEntityHandle const& entity) = 0;
    // A new behaviour for the entity sharing this one's loaded data.
    virtual ZKURefCountedPtr<IZKBehavior> clone(IZKUResourceManager const& resources, ZKEntityHandle const& entity,
                                                bool shareVariables) = 0;
};
