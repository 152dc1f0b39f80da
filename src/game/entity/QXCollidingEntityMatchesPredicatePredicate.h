#pragma once
#include "core/math/ZKPointerHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "logic/IZKPropertyMapPredicate.h"
#include "physics/havok/ZKHavokEntityInCollidableCollector.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/keys/eZKCollisionLayer.h"

class IZKHavokPhysicsWorld;
class IZKSettingManager;

// Whether the entity a map names (under the property key) overlaps, on the collision layer, another
// entity that the inner predicate accepts, compared with the expected result. Without a physics
// world, a current setting or the entity, nothing is found.
class QXCollidingEntityMatchesPredicatePredicate final : public IZKPropertyMapPredicate
{
public:
    struct Test
    {
        ZKURefCountedPtr<IZKPropertyMapPredicate> inner;
        eZKCollisionLayer layer;
        ZKPropertyKey entityKey;
        bool expected;
    };

    QXCollidingEntityMatchesPredicatePredicate(ZKPointerHandle<IZKHavokPhysicsWorld> const& world,
                                               ZKPointerHandle<IZKSettingManager> const& settings, Test test);

    bool check(IZKPropertyMap& map) override;

private:
    bool findMatchingOverlap(IZKPropertyMap const& map);

    ZKPointerHandle<IZKHavokPhysicsWorld> const& mWorld;
    ZKPointerHandle<IZKSettingManager> const& mSettings;
    // Emptied after each test.
    ZKHavokEntityInCollidableCollector::EntityList mScratch;
    Test mTest;
};
