// The data-built test of whether the entity a map names overlaps another entity that an inner
// predicate accepts, on a small physics world.
#include "physics/PhysicsTestSupport.h"

#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKURandom.h"
#include "entity/SettingFakes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXPropertyMapPredicateFactory.h"
#include "property/keys/ZKPropKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Gives the fake component a scene whose box a test can size. The scene is a member, so the
// pointer handed out lasts only as long as the component.
class SceneSizedPhysics final : public FakePhysicsComponent
{
public:
    IZKGScenePhysics const* getScenePhysics() const override { return &scene; }
    PhysicsTestScene scene;
};

// The current setting's entities are the fixture's.
class PhysicsTestSetting final : public FakeSetting
{
public:
    explicit PhysicsTestSetting(IZKEntityMgr& world) : mWorld(world) {}
    IZKEntityMgr* getEntityManager() const override { return &mWorld; }

private:
    IZKEntityMgr& mWorld;
};

class CollidingEntityPredicateTest : public PhysicsTest
{
protected:
    CollidingEntityPredicateTest()
    {
        // This body runs after the members are built, so the factory was given both handles while
        // they were still empty. The settings handle stays empty here; the first test fills it.
        mWorldHandle.set(&mWorld);
        mSettings.setting = &mSetting;
    }
    // An entity at x whose scene is a unit box about it.
    IZKEntity& probe(unsigned int guid, float x)
    {
        IZKEntity& entity = spawn(guid, "Probe");
        ZKUTransform transform;
        transform.setTranslation({x, 0.0f, 0.0f});
        entity.setWorldTransform(transform, false);
        // Held raw so that the box can be sized before the entity takes the component. Half
        // extents of 1 reach one unit each way, so the probe at x = 0 covers -1 to 1.
        auto* const physics = new SceneSizedPhysics;
        physics->scene.halfExtents = {1.0f, 1.0f, 1.0f};
        entity.setProperty(kPhysicsComponentToken, ZKURefCountedPtr<IZKPhysicsComponent>(physics),
                           kAllocBucketGeneral);
        return entity;
    }
    // "CollidingEntityMatchesPredicate" over "HasProperty" "BuildingTags"; the keys given.
    ZKURefCountedPtr<IZKPropertyMap> description(bool withLayer, char const* entityKey, int boolValue)
    {
        ZKURefCountedPtr<IZKPropertyMap> const inner = newMap();
        inner->setProperty(kPredicateTypeToken, ZKStringToken("HasProperty"), kAllocBucketGeneral);
        // Here the key names the property looked for on the overlapped entity; in the outer map
        // the same token names the entry that holds the probing entity.
        inner->setProperty(kPropertyKeyToken, kBuildingTagsToken, kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kPredicateTypeToken, ZKStringToken("CollidingEntityMatchesPredicate"), kAllocBucketGeneral);
        map->setProperty(kPredicateToken, inner, kAllocBucketGeneral);
        if (withLayer)
        {
            map->setProperty(kCollisionLayerToken, kCollisionLayerAll, kAllocBucketGeneral);
        }
        if (entityKey != nullptr)
        {
            map->setProperty(kPropertyKeyToken, ZKPropertyKey(ZKStringToken(entityKey)), kAllocBucketGeneral);
        }
        // One int carries three states: negative leaves the key out so that the default applies, 0
        // stores false and a positive value stores true.
        if (boolValue >= 0)
        {
            map->setProperty(kBoolValueToken, boolValue != 0, kAllocBucketGeneral);
        }
        return map;
    }
    // Builds the map that a predicate is checked against; a null entity leaves it empty.
    ZKURefCountedPtr<IZKPropertyMap> naming(char const* key, IZKEntity* entity)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        if (entity != nullptr)
        {
            map->setProperty(ZKPropertyKey(ZKStringToken(key)), ZKEntityHandle(entity, &mManager), kAllocBucketGeneral);
        }
        return map;
    }

    // The handles and generators must stay above the factory: members are built in declaration
    // order and the factory's initialiser uses them.
    ZKPointerHandle<IZKHavokPhysicsWorld> mWorldHandle;
    PhysicsTestSetting mSetting{mManager};
    FakeSettingManager mSettings;
    ZKPointerHandle<IZKSettingManager> mSettingsHandle;
    ZKUGUIDGenerator mGuids{1};
    ZKURandom mRandom;
    QXPropertyMapPredicateFactory mPredicates{{mGuids, mRandom, mWorldHandle, mSettingsHandle, mReports}};
};

// The probes stand 20 units apart so that their boxes cannot meet. The sphere at 0.5 carries the
// bush's id and lies in the near box, the one at 20.5 carries the rock's id and lies in the far
// box, and nothing is placed around -20.
TEST_F(CollidingEntityPredicateTest, AnEntityMatchesWhenItOverlapsOneTheInnerPredicateAccepts)
{
    mSettingsHandle.set(&mSettings);
    IZKEntity& near = probe(10, 0.0f);
    IZKEntity& far = probe(11, 20.0f);
    IZKEntity& lonely = probe(12, -20.0f);
    IZKEntity& bush = spawn(20, "Bush");
    // An empty vector is enough, since the inner predicate asks only whether the property is
    // present.
    bush.setProperty(kBuildingTagsToken, ZKURefCountedPtr<IZKPropertyVector>(new ZKPropertyVector()),
                     kAllocBucketGeneral);
    IZKEntity& rock = spawn(21, "Rock");
    addSphere({0.5f, 0.0f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED, 4, bush.getId());
    addSphere({20.5f, 0.0f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED, 4, rock.getId());

    struct Case
    {
        char const* name;
        char const* entityKey; // null: the default "EntityHandle"
        int boolValue;         // -1: the default true
        char const* mapKey;
        IZKEntity* entity;
        bool expected;
    };
    // The answer is whether the overlap result equals the expected bool. The near probe overlaps
    // the bush, so expecting false gives false; a map without an entity counts as no overlap, so
    // expecting false gives true.
    for (Case const& c : {Case{"overlaps a tagged entity", nullptr, -1, "EntityHandle", &near, true},
                          Case{"expects false", nullptr, 0, "EntityHandle", &near, false},
                          Case{"overlaps an untagged one", nullptr, -1, "EntityHandle", &far, false},
                          Case{"overlaps nothing", nullptr, -1, "EntityHandle", &lonely, false},
                          Case{"no entity, expects false", nullptr, 0, "EntityHandle", nullptr, true},
                          Case{"its own key", "Target", -1, "Target", &near, true},
                          Case{"the default key is not read then", "Target", -1, "EntityHandle", &near, false}})
    {
        ZKURefCountedPtr<IZKPropertyMapPredicate> const predicate =
            mPredicates.createPropertyMapPredicate(*description(true, c.entityKey, c.boolValue));
        ASSERT_TRUE(predicate) << c.name;
        EXPECT_EQ(predicate->check(*naming(c.mapKey, c.entity)), c.expected) << c.name;
    }
    EXPECT_TRUE(mReports.reports.empty());

    // Without a current setting nothing is found.
    mSettings.setting = nullptr;
    // Built anew after the setting is cleared: creation still succeeds, but the near probe that
    // matched above no longer does.
    ZKURefCountedPtr<IZKPropertyMapPredicate> const unset =
        mPredicates.createPropertyMapPredicate(*description(true, nullptr, -1));
    EXPECT_FALSE(unset->check(*naming("EntityHandle", &near)));
}

TEST_F(CollidingEntityPredicateTest, ADescriptionWithoutItsLayerOrInnerPredicateIsRefusedWithOneReport)
{
    EXPECT_FALSE(mPredicates.createPropertyMapPredicate(*description(false, nullptr, -1)));
    ZKURefCountedPtr<IZKPropertyMap> const noInner = description(true, nullptr, -1);
    noInner->removeProperty(kPredicateToken);
    EXPECT_FALSE(mPredicates.createPropertyMapPredicate(*noInner));
    // Both causes give the same text, so two refusals leave two equal entries.
    EXPECT_EQ(mReports.reports,
              std::vector<std::string>(2, "A \"CollidingEntityMatchesPredicate\" predicate needs a \"Predicate\" that "
                                          "can be built and a \"CollisionLayer\": none is made."));
}
} // namespace
