#pragma once
#include "core/math/ZKURefCounted.h"
#include "core/math/ZKURefCountedPtr.h"

#include <vector>

class IZKUResourceManager;
class ZKEntityHandle;
class ZKStringToken;
class ZKUnicodeString;
class hkbBehaviorGraph;
class hkbProjectData;
class hkbSimpleCharacter;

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
    // The graph a component runs and the graph it was chosen from; null before loading or when
    // nothing loaded.
    virtual hkbBehaviorGraph* getPrimaryGraph() const { return nullptr; }
    virtual hkbBehaviorGraph* getRootGraph() const { return nullptr; }
    // The character the graphs animate; null when the behaviour has none.
    virtual hkbSimpleCharacter* getCharacterForBehavior() const { return nullptr; }
    // Every graph of the behaviour, the primary one first.
    virtual std::vector<hkbBehaviorGraph*> const& getLoadedBehaviors() const
    {
        static std::vector<hkbBehaviorGraph*> const sNone;
        return sNone;
    }
    virtual hkbProjectData* getProjectData() const { return nullptr; }
};
