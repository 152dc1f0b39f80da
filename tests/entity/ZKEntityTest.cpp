/*
 * Checks how an entity and its property map stay in step, from the defaults filled in at
 * construction to what is left in the map after destruction. Most tests prepare a map, turn it
 * into an entity with build() or the constructor, act on the entity and read the outcome back
 * through the map they still hold. Bone queries also need components and a scale in that map; the
 * entity keeps the model and animation components found by its first query, so those must be in
 * place before it. Fakes record the calls that reach physics and behaviour components.
 */
#include "entity/EntityTestSupport.h"

#include "core/math/ZKUSafeHandledPtr.h"
#include "property/keys/eZKCollisionLayer.h"
#include "property/value/ZKPropertyMapByAllocBucket.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/eMotionType.h"

#include <gtest/gtest.h>

#include <map>
#include <numbers>
#include <string>

namespace
{
// Compares within 1e-5 because a rotation by a float half pi leaves small residues where 0 is
// expected. A failure is reported at these lines and not at the caller's, so a loop needs
// SCOPED_TRACE to tell which case failed.
void expectNear(ZKUVector3 const& actual, ZKUVector3 const& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Sets no rotation. Callers rely on a default transform being unrotated: the "transform wins" case
// expects +z to stay +z.
ZKUTransform translation(float x, float y, float z)
{
    ZKUTransform t;
    t.setTranslation({x, y, z});
    return t;
}

// Adds nothing to EntityTest except a suite name of its own and a base for the bone fixture.
class ZKEntityTest : public EntityTest
{
};

TEST_F(ZKEntityTest, ADescriptionIsCompletedWithDefaults)
{
    // The map starts without any description, so each value checked below was put there or chosen
    // by the constructor. Calling the constructor directly also leaves out the fake physics
    // component that build() supplies.
    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    ZKURefCountedPtr<ZKEntity> const entity(new (kAllocBucketGeneral) ZKEntity(map));

    EXPECT_EQ(entity->getId(), 0u);
    EXPECT_EQ(entity->getName(), ZKStringToken("UnNamed"));
    EXPECT_EQ(map->getStringToken(kNameToken), ZKStringToken("UnNamed"));
    EXPECT_EQ(map->getPropertyConst<eMotionType>(kMotionTypeToken), kMotionFixed);
    EXPECT_EQ(map->getPropertyConst<eZKCollisionLayer>(kCollisionLayerToken), kCollisionLayerAll);
    // The fallback given to these getters is the opposite of the expected default. If the
    // constructor had not written the key, the fallback (true, or 9.0 below) would come back and
    // the check would fail.
    EXPECT_FALSE(map->getBool(kAttachedToken, true));
    EXPECT_FALSE(map->getBool(kPhysicsDisabledToken, true));
    EXPECT_EQ(map->getFloat(kTimeSinceLastAnimEdgeToken, 9.0f), 0.0f);
    // The map points back to its entity with a plain pointer, which holds no reference. The entity
    // therefore has to clear it when it dies, as the destruction test checks.
    EXPECT_EQ(map->getPropertyConst<IZKEntity*>(kEntityToken), entity.get());
    EXPECT_TRUE(entity->getDescriptionName().empty());
    // With no placement described, the world transform has to be the exact identity: 1 on the
    // diagonal and 0 elsewhere, even before initializeStartingPosition() is called.
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            EXPECT_EQ(entity->getWorldTransform()(row, col), row == col ? 1.0f : 0.0f);
        }
    }
    EXPECT_EQ(entity->getResourceName().getStr(), ZKUnicodeString(u"entity"));
    EXPECT_EQ(entity->getResourceType(), kResourceTypePMap);
}

TEST_F(ZKEntityTest, DescribedValuesWinAndIdentityIsCopiedOnce)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = description(42, "Panda");
    // These go in before build(), because the constructor fills in defaults: an entry that is
    // already there has to survive instead of being overwritten with kMotionFixed or false.
    map->setProperty(kMotionTypeToken, kMotionDynamic, kAllocBucketGeneral);
    map->setProperty(kAttachedToken, true, kAllocBucketGeneral);
    map->setProperty(kDescriptionNameToken, ZKUnicodeString(u"Animals/Panda"), kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const entity = build(map);

    EXPECT_EQ(entity->getId(), 42u);
    EXPECT_EQ(entity->getName(), ZKStringToken("Panda"));
    EXPECT_EQ(entity->getDescriptionName(), ZKUnicodeString(u"Animals/Panda"));
    EXPECT_EQ(map->getPropertyConst<eMotionType>(kMotionTypeToken), kMotionDynamic);
    EXPECT_TRUE(map->getBool(kAttachedToken));

    map->setProperty(kNameToken, ZKStringToken("Renamed"), kAllocBucketGeneral);
    EXPECT_EQ(entity->getName(), ZKStringToken("Panda")) << "the name is a copy taken at construction";
    EXPECT_EQ(entity->getStringToken(kNameToken), ZKStringToken("Renamed")) << "the entity reads its map";
    // Same pointer, not an equal copy: the entity works on the caller's map, which is why the
    // rename above shows up through it.
    EXPECT_EQ(entity->getInstancePropertyMap(), map.get());
}

TEST_F(ZKEntityTest, TheStartingPlacementComesFromTransformElsePositionAndYaw)
{
    struct Case
    {
        char const* what;
        bool transform;
        bool position;
        ZKUVector3 translation;
        ZKUVector3 forward; // where the entity's +z points
    };
    // The first case describes both a transform and a position with yaw, so {1, 2, 3} can only
    // come from the transform. In the second, yaw is half pi, which turns +z to (sin yaw, 0, cos
    // yaw) = (1, 0, 0).
    for (Case const& c : {Case{"transform wins", true, true, {1, 2, 3}, {0, 0, 1}},
                          Case{"position turned by yaw", false, true, {4, 5, 6}, {1, 0, 0}},
                          Case{"neither", false, false, {0, 0, 0}, {0, 0, 1}}})
    {
        // Each case gets a fresh map and entity, so neither a mirrored transform nor a sync count
        // carries over from the case before.
        ZKURefCountedPtr<IZKPropertyMap> const map = description(1);
        if (c.transform)
        {
            map->setProperty(kTransformToken, translation(1, 2, 3), kAllocBucketGeneral);
        }
        if (c.position)
        {
            map->setProperty(kPositionToken, ZKUVector3{4, 5, 6}, kAllocBucketGeneral);
            map->setProperty(kYawToken, std::numbers::pi_v<float> / 2, kAllocBucketGeneral);
        }
        ZKURefCountedPtr<ZKEntity> const entity = build(map);
        entity->initializeStartingPosition();

        SCOPED_TRACE(c.what);
        expectNear(entity->getWorldTranslation(), c.translation);
        expectNear(entity->getWorldTransform().transformDirection({0, 0, 1}), c.forward);
        // Yaw turns about the y axis, so +y must stay put in all three cases.
        expectNear(entity->getWorldTransform().transformDirection({0, 1, 0}), {0, 1, 0});
        // The condition reads as (transform || position) ? 1 : 0. A described placement is passed
        // to physics exactly once, even when both forms are given, and an entity without one
        // causes no sync.
        EXPECT_EQ(physicsOf(*map).syncs, c.transform || c.position ? 1 : 0);
    }
}

TEST_F(ZKEntityTest, MovingMirrorsTheTransformAndNotifiesPhysicsWhenAsked)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = description(1);
    ZKURefCountedPtr<ZKEntity> const entity = build(map);
    FakePhysicsComponent const& physics = physicsOf(*map);
    // Taken before the first move, when the map may not hold a transform yet. A null here is
    // accepted by the later check; a non-null pointer must still be the map's entry after all the
    // moves.
    ZKUTransform const* const mirror = map->getPropertyPointerConst<ZKUTransform>(kTransformToken);

    entity->setWorldTranslation({7, 8, 9});
    EXPECT_EQ(physics.syncs, 1) << "a translation always notifies physics";
    expectNear(map->getZKUTransform(kTransformToken).getTranslation(), {7, 8, 9});

    // The flag governs physics only: with false the entity and the map entry still move, but the
    // sync count stays at 1. With true, below, it rises to 2.
    entity->setWorldTransform(translation(1, 1, 1), false);
    EXPECT_EQ(physics.syncs, 1);
    expectNear(map->getZKUTransform(kTransformToken).getTranslation(), {1, 1, 1});
    entity->setWorldTransform(translation(2, 2, 2), true);
    EXPECT_EQ(physics.syncs, 2);

    // The saved map is the live one and not a snapshot, so it already carries the last transform,
    // and later changes to the entity would show in it as well.
    ZKURefCountedPtr<IZKPropertyMap> const saved = entity->getSavedPropertyMap();
    EXPECT_EQ(saved.get(), map.get()) << "saving an entity is saving its map";
    expectNear(saved->getZKUTransform(kTransformToken).getTranslation(), {2, 2, 2});
    EXPECT_TRUE(mirror == nullptr || mirror == map->getPropertyPointerConst<ZKUTransform>(kTransformToken))
        << "the mirror is written in place";

    // The query shape transform is copied only on this call. It is taken at {2, 2, 2} and must
    // stay there although the entity then moves to {5, 5, 5}.
    entity->updateQueryShapeTransform();
    entity->setWorldTranslation({5, 5, 5});
    expectNear(entity->getQueryShapeTransform().getTranslation(), {2, 2, 2});
}

TEST_F(ZKEntityTest, AnEntityWithoutAPhysicsComponentStillMoves)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = description(1);
    map->setProperty(kPositionToken, ZKUVector3{1, 0, 0}, kAllocBucketGeneral);
    // Built with the constructor because build() would add a fake physics component. Both the
    // starting placement and the later move must cope without one to notify.
    ZKURefCountedPtr<ZKEntity> const entity(new (kAllocBucketGeneral) ZKEntity(map));
    entity->initializeStartingPosition();
    entity->setWorldTranslation({3, 0, 0});
    expectNear(entity->getWorldTranslation(), {3, 0, 0});
    // With neither a model nor an animation component in the map, bone queries report failure
    // through the return value. What they leave in out is not checked.
    ZKUTransform out;
    EXPECT_FALSE(entity->getAnimatedBoneTransform(ZKStringToken("Head"), out));
    EXPECT_FALSE(entity->getBoneTransformOrigPose(ZKStringToken("Head"), out));
}

// Gives the bone tests an entity at x = 10 with scale 2 and one bone, "Head", at index 3. Its bind
// pose offset is 1 up and its animated offset 2 up, so a result shows which pose it came from and
// whether the scale was applied.
class ZKEntityBoneTest : public ZKEntityTest
{
protected:
    ZKEntityBoneTest()
    {
        // The name leads to index 3, and both poses are keyed by that index, so the three entries
        // must agree or the lookup finds no pose.
        mModel->bones["Head"] = 3;
        mModel->bindPose[3] = translation(0, 1, 0);
        mAnimation->pose[3] = translation(0, 2, 0);
        mMap->setProperty(kEntityScaleToken, 2.0f, kAllocBucketGeneral);
        // The entity already exists when this body runs, since members are initialised first.
        // Adding the components now still works because they are looked up at the first bone query
        // and not at construction.
        mMap->setProperty(kModelComponentToken, ZKURefCountedConstPtr<IZKModelComponent>(mModel),
                          kAllocBucketGeneral);
        mMap->setProperty(kAnimationComponentToken, ZKURefCountedPtr<IZKAnimationComponent>(mAnimation),
                          kAllocBucketGeneral);
        mEntity->setWorldTranslation({10, 0, 0});
    }

    // Must stay declared before mEntity: members are initialised in declaration order, and
    // build(mMap) needs a finished map.
    ZKURefCountedPtr<IZKPropertyMap> mMap = description(1);
    ZKURefCountedPtr<ZKEntity> mEntity = build(mMap);
    ZKURefCountedPtr<FakeModelComponent> mModel{new FakeModelComponent};
    ZKURefCountedPtr<FakeAnimationComponent> mAnimation{new FakeAnimationComponent};
};

TEST_F(ZKEntityBoneTest, AnimatedBonesAreScaledAndBindPoseBonesAreNot)
{
    ZKUTransform out;
    ASSERT_TRUE(mEntity->getAnimatedBoneTransform(ZKStringToken("Head"), out));
    // The animated offset is scaled before the entity's position is added: 2 * 2 = 4 up at x = 10.
    // The bind pose below skips the scale and stays 1 up.
    expectNear(out.getTranslation(), {10, 4, 0});
    ASSERT_TRUE(mEntity->getBoneTransformOrigPose(ZKStringToken("Head"), out));
    expectNear(out.getTranslation(), {10, 1, 0});
    ZKUVector3 position;
    ASSERT_TRUE(mEntity->getBonePositionOrigPose(ZKStringToken("Head"), position));
    expectNear(position, {10, 1, 0});
    // A name the model does not know makes both kinds of query fail, although the components are
    // there.
    EXPECT_FALSE(mEntity->getAnimatedBoneTransform(ZKStringToken("Tail"), out));
    EXPECT_FALSE(mEntity->getBoneTransformOrigPose(ZKStringToken("Tail"), out));
}

TEST_F(ZKEntityBoneTest, ComponentsAreLookedUpOnTheFirstQueryOnly)
{
    ZKUTransform out;
    ASSERT_TRUE(mEntity->getAnimatedBoneTransform(ZKStringToken("Head"), out));
    // Overwrites both entries with null pointers after the first query. Later answers can then
    // come only from the references the entity kept.
    mMap->setProperty(kModelComponentToken, ZKURefCountedConstPtr<IZKModelComponent>(), kAllocBucketGeneral);
    mMap->setProperty(kAnimationComponentToken, ZKURefCountedPtr<IZKAnimationComponent>(),
                      kAllocBucketGeneral);
    EXPECT_TRUE(mEntity->getAnimatedBoneTransform(ZKStringToken("Head"), out));
    // The first query asked for the animated pose alone, yet the bind pose works as well: that one
    // query must have kept the model too.
    EXPECT_TRUE(mEntity->getBoneTransformOrigPose(ZKStringToken("Head"), out));
    EXPECT_EQ(mEntity->getModelComponent().get(), mModel.get());
    EXPECT_EQ(mEntity->getAnimationComponent().get(), mAnimation.get());
}

// A property map that counts the look-ups of each key.
class CountingPropertyMap : public ZKPropertyMapAccessorsWithoutMapImplementation
{
public:
    void clear() override { mInner.clear(); }
    // Both overloads count, since a caller with a const map is sent to the other one. Counting in
    // just one would miss part of the lookups.
    ZKPropertyValue* find(ZKPropertyKey const& key) override
    {
        // operator[] creates a missing counter at 0 before adding 1, so a key that was never asked
        // for has no entry at all. The bone test relies on that when it uses count().
        ++lookups[key.getToken().getStr().c_str()];
        return mInner.find(key);
    }
    ZKPropertyValue const* find(ZKPropertyKey const& key) const override
    {
        ++lookups[key.getToken().getStr().c_str()];
        return std::as_const(mInner).find(key);
    }
    void insert(ZKPropertyKey const& key, ZKPropertyValue* value) override { mInner.insert(key, value); }
    void erase(ZKPropertyKey const& key) override { mInner.erase(key); }
    void addPropertyInPlace(ZKPropertyKey const& key, ZKPropertyValue*& value) override
    {
        mInner.addPropertyInPlace(key, value);
    }
    bool empty() const override { return mInner.empty(); }
    unsigned long size() const override { return mInner.size(); }
    void reserve(unsigned long count) override { mInner.reserve(count); }
    void acceptPropertyVisitor(IZKPropertyVisitor& visitor) const override
    {
        mInner.acceptPropertyVisitor(visitor);
    }

    // Mutable so that the const find() can count too.
    mutable std::map<std::string, int> lookups;

private:
    ZKPropertyMap mInner;
};

TEST_F(ZKEntityTest, BoneQueriesLookUpTheModelAndAnimationComponentsOnce)
{
    ZKURefCountedPtr<CountingPropertyMap> const map(new (kAllocBucketGeneral) CountingPropertyMap);
    ZKURefCountedPtr<FakeModelComponent> const model(new FakeModelComponent);
    ZKURefCountedPtr<FakeAnimationComponent> const animation(new FakeAnimationComponent);
    model->bones["Head"] = 3;
    model->bindPose[3] = translation(0, 1, 0);
    animation->pose[3] = translation(0, 2, 0);
    map->setProperty(kGUIDToken, 1u, kAllocBucketGeneral);
    map->setProperty(kModelComponentToken, ZKURefCountedConstPtr<IZKModelComponent>(model),
                     kAllocBucketGeneral);
    map->setProperty(kAnimationComponentToken, ZKURefCountedPtr<IZKAnimationComponent>(animation),
                     kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const entity(new (kAllocBucketGeneral) ZKEntity(map));
    ZKUTransform out;
    ASSERT_TRUE(entity->getAnimatedBoneTransform(ZKStringToken("Head"), out));
    // Drops what the constructor and the first query looked up, because that first query is
    // allowed to search for the components. Only repeated queries are counted from here on.
    map->lookups.clear();

    for (int frame = 0; frame < 3; ++frame)
    {
        ASSERT_TRUE(entity->getAnimatedBoneTransform(ZKStringToken("Head"), out));
        ASSERT_TRUE(entity->getBoneTransformOrigPose(ZKStringToken("Head"), out));
    }
    // count() tells whether the key was looked up at all, so even one search in the six queries
    // above fails. The strings must match the tokens' text, under which find() files its counts.
    EXPECT_EQ(map->lookups.count("ModelComponent"), 0u);
    EXPECT_EQ(map->lookups.count("AnimationComponent"), 0u);

    SCOPED_TRACE("the scale and a behaviour component are not cached: later changes are seen");
    map->setProperty(kEntityScaleToken, 3.0f, kAllocBucketGeneral);
    ASSERT_TRUE(entity->getAnimatedBoneTransform(ZKStringToken("Head"), out));
    // This entity was never moved from the origin, so the result is the animated offset times the
    // new scale: 2 * 3 = 6.
    expectNear(out.getTranslation(), {0, 6, 0});
    ZKURefCountedPtr<FakeBehaviorComponent> const behavior(new FakeBehaviorComponent);
    behavior->world = translation(0, 0, 5);
    map->setProperty(kBehaviorComponentToken, ZKURefCountedPtr<IZKBehaviorComponent>(behavior),
                     kAllocBucketGeneral);
    // The component arrives after several queries have run without one and must still take over,
    // so its absence must not be remembered either.
    ASSERT_TRUE(entity->getAnimatedBoneTransform(ZKStringToken("Head"), out));
    expectNear(out.getTranslation(), {0, 0, 5});
}

TEST_F(ZKEntityBoneTest, ABehaviorComponentAnswersAnimatedBonesInWorldSpace)
{
    ZKURefCountedPtr<FakeBehaviorComponent> const behavior(new FakeBehaviorComponent);
    behavior->world = translation(0, 0, 5);
    mMap->setProperty(kBehaviorComponentToken, ZKURefCountedPtr<IZKBehaviorComponent>(behavior),
                      kAllocBucketGeneral);
    ZKUTransform out;
    ASSERT_TRUE(mEntity->getAnimatedBoneTransform(ZKStringToken("Head"), out));
    EXPECT_EQ(behavior->askedName, "Head");
    // The entity stands at x = 10 with scale 2, yet {0, 0, 5} comes back unchanged: neither the
    // position nor the scale may be applied to this answer.
    expectNear(out.getTranslation(), {0, 0, 5});
    // Asking by bone instead of by name must reach the same component, with the second value of
    // ZKBone passed on as the index.
    ASSERT_TRUE(mEntity->getAnimatedBoneTransform(ZKBone{0, 3}, out));
    EXPECT_EQ(behavior->askedIndex, 3);
    ASSERT_TRUE(mEntity->getBoneTransformOrigPose(ZKStringToken("Head"), out));
    SCOPED_TRACE("the bind pose still comes from the model");
    expectNear(out.getTranslation(), {10, 1, 0});
}

TEST_F(ZKEntityTest, TheLastRigidBodyMotionTypeWins)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = description(1);
    ZKURefCountedPtr<ZKEntity> const entity = build(map);
    ZKURefCountedPtr<IZKPropertyVector> const bodies(new (kAllocBucketGeneral) ZKPropertyVector);
    // Covers a named body with a motion type, an unnamed one with another, and an unnamed one
    // without any. kMotionNone serves only as a marker here: the loop writes no motion type for
    // it.
    for (auto [named, motion] :
         {std::pair{true, kMotionDynamic}, std::pair{false, kMotionKeyframed}, std::pair{false, kMotionNone}})
    {
        ZKURefCountedPtr<IZKPropertyMap> const body = newMap();
        if (named)
        {
            body->setProperty(kRigidBodyNameToken, ZKStringToken("Body"), kAllocBucketGeneral);
        }
        if (motion != kMotionNone)
        {
            body->setProperty(kMotionTypeToken, motion, kAllocBucketGeneral);
        }
        bodies->addProperty(kPropertyType_propertymap, makeValue(body));
    }
    entity->updatePhysicsProperties(bodies);
    // The first body sets dynamic and the second replaces it with keyframed. The third has no
    // motion type and must leave that value alone instead of resetting it.
    EXPECT_EQ(map->getPropertyConst<eMotionType>(kMotionTypeToken), kMotionKeyframed);
    // Bodies are handled in list order, and the name decides the route: the named one goes to
    // updateRigidBody, the two unnamed ones to processRigidBodyProperties.
    EXPECT_EQ(physicsOf(*map).calls,
              (std::vector<std::string>{"updateRigidBody", "processRigidBodyProperties",
                                        "processRigidBodyProperties"}));
}

TEST_F(ZKEntityTest, AfterDestructionTheMapHoldsNoComponentAndNoEntity)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = description(1);
    ZKURefCountedPtr<ZKEntity> entity = build(map);
    // A reference of the test's own keeps the component alive past the entity, so its count can
    // still be read. The count of 2 below is this one plus the map's.
    ZKURefCountedPtr<IZKPhysicsComponent> const physics =
        map->getPropertyConst<ZKURefCountedPtr<IZKPhysicsComponent>>(kPhysicsComponentToken);
    ZKUSafeHandledPtr<IZKEntity> const weak(entity.get());
    ASSERT_EQ(weak.get(), entity.get());
    ASSERT_EQ(physics->getRefCount(), 2);

    // Drops the last reference and so destroys the entity, unlike release() on a std::unique_ptr,
    // which would hand the object over.
    entity.release();
    EXPECT_EQ(weak.get(), nullptr);
    // The key stays in the map with a value object behind it; only the pointer inside is emptied.
    // Code that walks the map afterwards still meets the entry and has to expect null.
    EXPECT_NE(map->operator[](kPhysicsComponentToken).getBaseValue(), nullptr);
    EXPECT_FALSE(map->getPropertyConst<ZKURefCountedPtr<IZKPhysicsComponent>>(kPhysicsComponentToken));
    EXPECT_EQ(physics->getRefCount(), 1) << "the map no longer keeps the physics component";
    EXPECT_EQ(map->getPropertyConst<IZKEntity*>(kEntityToken), nullptr) << "no dangling entity pointer";
}
} // namespace
