#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUGUIDMessage.h"
#include "entity/ZKController.h"
#include "game/entity/world/QXSceneNodeTransformExtractor.h"
#include "resource/ZKRandomTimeInterval.h"

#include <vector>

class IZKEntity;
class IZKEntityMgr;
class IZKErrorHandler;
class IZKPropertyMapOperator;
class IZKPropertyVector;
class IZKURandom;

// Drops objects from an entity's scene nodes: a launch message spawns one at the entity's
// "LaunchTransform" while any may still be launched; an add-to-pool message takes an object back
// into the pool, and pooled objects come out again at random nodes at random intervals or at a place
// a spawn-from-pool message names. Objects leaving the world otherwise may be launched again, and
// "ToolWellRemoveAll" destroys every object out and makes them all launchable. Without spawn
// descriptions it spawns nothing.
class QXSceneNodeSpawnerController : public ZKController
{
public:
    struct Settings
    {
        float jumpScale;
        float launchScale;
        float minimumInterval;
        float maximumInterval;
        unsigned int maxDrops;
        unsigned int launchType;
        unsigned int spawnFromPoolType;
        unsigned int addToPoolType;
        ZKURefCountedPtr<IZKPropertyVector> descriptions;
        ZKURefCountedPtr<IZKPropertyMapOperator> launchOperator;
    };

    QXSceneNodeSpawnerController(IZKUMessageHandler& bus, unsigned int id, IZKURandom const& random,
                                 IZKUTimekeeper const& timekeeper, IZKEntityMgr& entities, IZKEntity const& entity,
                                 IZKPropertyMap const& description, Settings settings);

    void update() override;
    void processMessage(ZKUMessage const& message) override;

    unsigned int getLaunchable() const { return mLaunchable; }
    unsigned int getPooled() const { return mPooled; }
    unsigned long getSpawnedCount() const { return mSpawned.size(); }

private:
    using GUIDs = std::vector<unsigned int, ZKAllocator<unsigned int, static_cast<eAllocBucket>(13)>>;

    void addToPool(unsigned int guid);
    void spawnFromPool(ZKUMessage const& message);
    void launch();
    void removedFromWorld(ZKUMessage const& message);
    void removeAll();
    // False, spawning nothing, when there are no descriptions or the entity manager makes none.
    bool spawnObjectAtAbsoluteTransform(ZKUTransform const& transform, float impulseScale);

    IZKUMessageHandler& mBus;
    ZKUGUIDMessage mRemovalMessage;
    IZKURandom const& mRandom;
    IZKEntityMgr& mEntities;
    Settings mSettings;
    ZKRandomTimeInterval mInterval;
    unsigned int mLaunchable;
    unsigned int mPooled = 0;
    GUIDs mSpawned;
    QXSceneNodeTransformExtractor::Transforms mSpawnNodes;
    ZKUTransform const& mWorldTransform;
    ZKUTransform const& mLaunchTransform;
};
