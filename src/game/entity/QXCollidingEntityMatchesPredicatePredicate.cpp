/*
 * Answers a map predicate by gathering the entities that overlap the map's entity and trying the
 * inner predicate on them until one accepts. check then compares that answer with the expected
 * one.
 */
#include "game/entity/QXCollidingEntityMatchesPredicatePredicate.h"

#include "core/math/ZKEntityHandle.h"
#include "entity/IZKEntity.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "physics/IZKHavokPhysicsWorld.h"
#include "physics/havok/ZKHavokEntityOverlapCollector.h"
#include "property/value/IZKPropertyMap.h"

#include <utility>

QXCollidingEntityMatchesPredicatePredicate::QXCollidingEntityMatchesPredicatePredicate(
    ZKPointerHandle<IZKHavokPhysicsWorld> const& world, ZKPointerHandle<IZKSettingManager> const& settings, Test test)
    : mWorld(world), mSettings(settings), mTest(std::move(test))
{
}

bool QXCollidingEntityMatchesPredicatePredicate::check(IZKPropertyMap& map)
{
    // A missing world, setting or entity counts as no match, so the result is then false when
    // expected is true, and true when expected is false.
    return findMatchingOverlap(map) == mTest.expected;
}

bool QXCollidingEntityMatchesPredicatePredicate::findMatchingOverlap(IZKPropertyMap const& map)
{
    // The handles are read again on each call, so a changed world or setting is picked up.
    IZKHavokPhysicsWorld const* const world = mWorld.get();
    IZKSettingManager const* const settings = mSettings.get();
    IZKSetting const* const setting = settings != nullptr ? settings->getSetting() : nullptr;
    IZKEntityMgr const* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    if (world == nullptr || world->getWorld() == nullptr || entities == nullptr || !mTest.inner)
    {
        return false;
    }
    ZKEntityHandle entity = map.getEntityHandle(mTest.entityKey, ZKEntityHandle::Null);
    if (entity.getConst() == nullptr)
    {
        return false;
    }
    ZKHavokEntityOverlapCollector(*world->getWorld(), *entities).collectEntities(entity, mScratch, mTest.layer);
    bool found = false;
    for (std::size_t i = 0; i < mScratch.size() && !found; ++i)
    {
        found = mTest.inner->check(*mScratch[i]);
    }
    // The list is a member: without this it would hold on to this test's entities.
    mScratch.clear();
    return found;
}
