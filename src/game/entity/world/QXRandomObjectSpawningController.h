#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/value/IZKPropertyVector.h"
#include "entity/ZKController.h"
#include "entity/ZKRandomSpawningObjectPool.h"
#include "game/entity/world/QXSceneNodeTransformExtractor.h"
#include "resource/ZKRandomTimeInterval.h"

class IZKEntity;
class IZKPropertyMapOperator;
class IZKURandom;

// At random intervals spawns one object at a random scene node of its entity through a pool that
// keeps at most its "MaxDrops" objects in the world, and runs the launch operator on it. Without
// spawn nodes it spawns nothing.
class QXRandomObjectSpawningController : public ZKController
{
public:
    QXRandomObjectSpawningController(IZKUMessageHandler& bus, unsigned int id, IZKEntity const& entity,
                                     IZKPropertyMap const& description, IZKURandom const& random,
                                     ZKRandomTimeInterval interval, ZKRandomSpawningObjectPool* pool,
                                     ZKURefCountedPtr<IZKPropertyMapOperator> launchOperator);
    ~QXRandomObjectSpawningController() override;
    QXRandomObjectSpawningController(QXRandomObjectSpawningController const&) = delete;
    QXRandomObjectSpawningController& operator=(QXRandomObjectSpawningController const&) = delete;

    void update() override;

private:
    ZKUTransform const& mWorldTransform;
    IZKURandom const& mRandom;
    ZKRandomTimeInterval mInterval;
    ZKRandomSpawningObjectPool* mpPool;
    ZKURefCountedPtr<IZKPropertyMapOperator> mLaunchOperator;
    QXSceneNodeTransformExtractor::Transforms mSpawnNodes;
};
