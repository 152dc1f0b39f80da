/*
 * Asks the interval at each update, draws one of the nodes read at construction, places it in the
 * world and lets the pool spawn there. The world transform is held by reference, so it has to stay
 * valid as long as updates run.
 */
#include "game/entity/world/QXRandomObjectSpawningController.h"

#include "core/math/IZKURandom.h"
#include "entity/IZKEntity.h"
#include "logic/IZKPropertyMapOperator.h"

QXRandomObjectSpawningController::QXRandomObjectSpawningController(
    IZKUMessageHandler& bus, unsigned int id, IZKEntity const& entity, IZKPropertyMap const& description,
    IZKURandom const& random, ZKRandomTimeInterval interval, ZKRandomSpawningObjectPool* pool,
    ZKURefCountedPtr<IZKPropertyMapOperator> launchOperator)
    : ZKController(bus, id), mWorldTransform(entity.getWorldTransform()), mRandom(random), mInterval(interval),
      mpPool(pool), mLaunchOperator(std::move(launchOperator))
{
    QXSceneNodeTransformExtractor::loadSpawnNodes(entity, description, mSpawnNodes);
}

QXRandomObjectSpawningController::~QXRandomObjectSpawningController()
{
    // The pool comes in as a raw pointer and is owned here, which is why copying is deleted.
    delete mpPool;
}

void QXRandomObjectSpawningController::update()
{
    if (!mInterval.intervalHasPassedSinceLastCheck() || mSpawnNodes.empty())
    {
        return;
    }
    auto const node = static_cast<unsigned long>(mRandom.chooseIndex(mSpawnNodes.size()));
    ZKUTransform place;
    mSpawnNodes[node].mult(mWorldTransform, place);
    IZKEntity* const spawned = mpPool->spawnObject(&place);
    // The pool may return null, and then there is nothing to operate on.
    if (spawned != nullptr && mLaunchOperator)
    {
        mLaunchOperator->operate(*spawned);
    }
}
