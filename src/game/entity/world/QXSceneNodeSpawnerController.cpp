/*
 * Keeps account of a stock of objects that are launchable, pooled or out in the world, the last
 * listed by guid in mSpawned. Messages and the timed update move objects between these states, and
 * a caller lowers its count only when spawnObjectAtAbsoluteTransform succeeds. The three numbers
 * keep adding up to maxDrops as long as only objects that are out are taken back and each removal
 * is announced.
 */
#include "game/entity/world/QXSceneNodeSpawnerController.h"

#include "core/math/IZKURandom.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <algorithm>

namespace
{
// Turns a spawn request's place upright: rows (1, 0, 0), (0, 0, 1), (0, -1, 0).
ZKUTransform upward()
{
    // A quarter turn about the x axis. Only the rotation rows are set; the translation stays as
    // the default constructor leaves it.
    ZKUTransform rotation;
    rotation.setRow(0, ZKUVector3(1.0f, 0.0f, 0.0f));
    rotation.setRow(1, ZKUVector3(0.0f, 0.0f, 1.0f));
    rotation.setRow(2, ZKUVector3(0.0f, -1.0f, 0.0f));
    return rotation;
}
} // namespace

// mInterval and mLaunchable read mSettings because the parameter has been moved from by then, so
// mSettings must stay declared before them in the class.
QXSceneNodeSpawnerController::QXSceneNodeSpawnerController(IZKUMessageHandler& bus, unsigned int id,
                                                           IZKURandom const& random, IZKUTimekeeper const& timekeeper,
                                                           IZKEntityMgr& entities, IZKEntity const& entity,
                                                           IZKPropertyMap const& description, Settings settings)
    : ZKController(bus, id), mBus(bus), mRemovalMessage(ZKAMsg::RemoveSpawnedEntity, 0u), mRandom(random),
      mEntities(entities), mSettings(std::move(settings)),
      mInterval(timekeeper, mSettings.minimumInterval, mSettings.maximumInterval, true),
      mLaunchable(mSettings.maxDrops), mWorldTransform(entity.getWorldTransform()),
      mLaunchTransform(entity.getZKUTransform(kLaunchTransformToken, ZKUTransform::identity()))
{
    mSpawned.reserve(mSettings.maxDrops);
    for (unsigned int const type : {mSettings.launchType, mSettings.addToPoolType, mSettings.spawnFromPoolType,
                                    ZKAMsg::EntityRemovedFromWorld, QXMessageTypes::ToolWellRemoveAll})
    {
        // A message type of 0 counts as none, and that action is left without a subscription.
        if (type != 0)
        {
            bus.subscribeToMessage(type, &getListener());
        }
    }
    QXSceneNodeTransformExtractor::loadSpawnNodes(entity, description, mSpawnNodes);
}

void QXSceneNodeSpawnerController::update()
{
    if (!mInterval.intervalHasPassedSinceLastCheck() || mPooled == 0 || mSpawnNodes.empty())
    {
        return;
    }
    int const count = static_cast<int>(mSpawnNodes.size());
    // The index is used unchecked, so the draw must leave out its upper bound: with 3 nodes it may
    // give 0, 1 or 2.
    auto const node = static_cast<unsigned long>(mRandom.getRandomInteger(0, count));
    ZKUTransform place;
    mSpawnNodes[node].mult(mWorldTransform, place);
    if (spawnObjectAtAbsoluteTransform(place, mSettings.jumpScale))
    {
        --mPooled;
    }
}

void QXSceneNodeSpawnerController::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == mSettings.addToPoolType)
    {
        addToPool(static_cast<ZKUGUIDMessage const&>(message).getGUID());
    }
    else if (type == mSettings.spawnFromPoolType)
    {
        spawnFromPool(message);
    }
    else if (type == mSettings.launchType)
    {
        launch();
    }
    else if (type == ZKAMsg::EntityRemovedFromWorld)
    {
        removedFromWorld(message);
    }
    else if (type == QXMessageTypes::ToolWellRemoveAll)
    {
        removeAll();
    }
}

void QXSceneNodeSpawnerController::addToPool(unsigned int guid)
{
    // The guid leaves the list before the removal message goes out; otherwise removedFromWorld
    // could find it and count the object as launchable as well as pooled.
    auto const found = std::find(mSpawned.begin(), mSpawned.end(), guid);
    if (found != mSpawned.end())
    {
        mSpawned.erase(found);
    }
    ++mPooled;
    mRemovalMessage.setGUID(guid);
    mBus.dispatchMessage(mRemovalMessage);
}

void QXSceneNodeSpawnerController::spawnFromPool(ZKUMessage const& message)
{
    if (mPooled == 0 || !message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    ZKUTransform place;
    // The turn stands on the left, as a node does against the world transform. A map without a
    // transform gives the identity as the place.
    upward().mult(map->getZKUTransform(kTransformToken, ZKUTransform::identity()), place);
    ZKUVector3 translation = place.getTranslation();
    // Raised after the turn, so the 0.5 is added to the final y: a height of 1.0 becomes 1.5.
    translation.y += 0.5f;
    place.setTranslation(translation);
    if (spawnObjectAtAbsoluteTransform(place, mSettings.jumpScale))
    {
        --mPooled;
    }
}

void QXSceneNodeSpawnerController::launch()
{
    if (mLaunchable == 0)
    {
        return;
    }
    ZKUTransform place;
    mLaunchTransform.mult(mWorldTransform, place);
    if (spawnObjectAtAbsoluteTransform(place, mSettings.launchScale))
    {
        --mLaunchable;
    }
}

void QXSceneNodeSpawnerController::removedFromWorld(ZKUMessage const& message)
{
    auto const* const removed = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
    if (removed == nullptr)
    {
        return;
    }
    // An object already pooled, or one this controller did not spawn, is not in the list and
    // leaves the counts alone.
    auto const found = std::find(mSpawned.begin(), mSpawned.end(), removed->getEntity().getGUID());
    if (found != mSpawned.end())
    {
        mSpawned.erase(found);
        ++mLaunchable;
    }
}

void QXSceneNodeSpawnerController::removeAll()
{
    // Pooled objects become launchable at once, those still out only when their removal is
    // announced. With 2 launchable, 1 pooled and 2 out, the count is 3 here and 5 after both
    // removals.
    mLaunchable += mPooled;
    mPooled = 0;
    // The loop runs over a copy because removedFromWorld erases from mSpawned, which would upset
    // the iteration if a removal is announced during destroyEntity.
    GUIDs const spawned = mSpawned;
    for (unsigned int const guid : spawned)
    {
        if (IZKEntity const* const entity = mEntities.getEntityByGUID(guid))
        {
            mEntities.destroyEntity(entity);
        }
    }
}

bool QXSceneNodeSpawnerController::spawnObjectAtAbsoluteTransform(ZKUTransform const& transform, float impulseScale)
{
    IZKPropertyVector* const descriptions = mSettings.descriptions.get();
    if (descriptions == nullptr || descriptions->size() == 0)
    {
        return false;
    }
    int const count = static_cast<int>(descriptions->size());
    auto const index = static_cast<unsigned long>(mRandom.getRandomInteger(0, count));
    ZKPropertyValue const* const value = (*descriptions)[index];
    ZKURefCountedPtr<IZKPropertyMap> const description =
        value != nullptr ? static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*value) : nullptr;
    if (!description)
    {
        return false;
    }
    description->setProperty(kTransformToken, transform, static_cast<eAllocBucket>(13));
    description->setProperty(kImpulseScaleToken, impulseScale, static_cast<eAllocBucket>(13));
    ZKEntityHandle spawned = mEntities.createEntity(description, ZKIdentifier(), 0u);
    IZKEntity* const entity = spawned.operator->();
    if (entity == nullptr)
    {
        return false;
    }
    // Listed before the operator runs, so that a removal set off by it would still be found and
    // counted.
    mSpawned.push_back(entity->getId());
    if (mSettings.launchOperator)
    {
        mSettings.launchOperator->operate(*entity);
    }
    return true;
}
