/*
 * Lets spawning code run against real ZKEntity objects without the game's factory. A test
 * describes an entity with kind(), the code under test passes that description to the setting's
 * manager, and createEntityAddToGroup builds the parts, puts them in the world and then in the
 * caller's group. Time and count changes are plain public fields that a test sets or reads
 * directly.
 */
#pragma once
// An entity manager that creates entities from descriptions, a settable clock and a recorder of
// count changes, for the spawning pools and instance caps.
#include "core/math/IZKUTimekeeper.h"
#include "entity/EntityTestSupport.h"
#include "entity/IZKCountChangeCallback.h"
#include "entity/SettingFakes.h"

#include <utility>
#include <vector>

// Creates "Parts" entities (default 1) per description, numbered from 100, each named by the
// description's "Name"; a description with "Fail" creates nothing.
class CreatingEntityMgr : public TestEntityMgr
{
public:
    using TestEntityMgr::TestEntityMgr;

    // Returns a handle to the first part only; the others are reached through the group. With
    // "Fail" set, or "Parts" at zero or below, the handle stays at its default and no GUID is used
    // up. The identifier and the last argument are ignored.
    ZKEntityHandle createEntityAddToGroup(ZKURefCountedPtr<IZKPropertyMap> description, ZKIdentifier const&,
                                          IZKEntityGroup& group, unsigned int const&) override
    {
        static ZKPropertyKey const parts(ZKStringToken("Parts"));
        static ZKPropertyKey const fail(ZKStringToken("Fail"));
        ZKEntityHandle first;
        if (description->getBool(fail, false))
        {
            return first;
        }
        // With "Parts" at 3 the first call makes GUIDs 100, 101 and 102 and returns the handle for
        // 100; the next call starts at 103.
        for (int i = description->getInt(parts, 1); i > 0; --i)
        {
            // Each part gets a map of its own, because the parts differ in GUID and the caller's
            // description must stay reusable.
            ZKURefCountedPtr<IZKPropertyMap> const map(
                ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
            map->setProperty(kGUIDToken, nextGUID++, kAllocBucketGeneral);
            map->setProperty(kNameToken, description->getStringToken(kNameToken), kAllocBucketGeneral);
            map->setProperty(
                kTransformToken,
                description->getPropertyConst<ZKUTransform>(kTransformToken, ZKUTransform::identity()),
                kAllocBucketGeneral);
            // Must be set before addEntityToWorld, which reads this property to place the entity
            // in physics.
            map->setProperty(kPhysicsComponentToken,
                             ZKURefCountedPtr<IZKPhysicsComponent>(new FakePhysicsComponent),
                             kAllocBucketGeneral);
            ZKURefCountedPtr<ZKEntity> const entity(new (kAllocBucketGeneral) ZKEntity(map));
            // The manager's reference keeps the entity alive once the local pointer goes out of
            // scope.
            adopt(entity);
            addEntityToWorld(*entity);
            group.addEntityToGroup(entity.get());
            // GUID 0 marks a handle not yet filled; numbering starts at 100, so the first part
            // replaces it and later ones do not.
            if (first.getGUID() == 0)
            {
                first = ZKEntityHandle(entity.get(), this);
            }
        }
        return first;
    }

    unsigned int nextGUID = 100;
};

// Time stands still until a test assigns now; update() does not advance it.
class SettableClock : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return now; }
    float getFrameDeltaInSeconds() const override { return 0.0f; }
    void update() override {}

    float now = 0.0f;
};

struct CountChanges : IZKCountChangeCallback
{
    void onCountChange(unsigned long remaining, int change) override { log.emplace_back(remaining, change); }

    // Pairs of remaining count and change, in the order the calls came.
    std::vector<std::pair<unsigned long, int>> log;
};

// A setting whose entity manager creates entities.
class SpawningTest : public EntityTest
{
protected:
    SpawningTest() { mSettings.setting = &mSetting; }

    ZKURefCountedPtr<IZKPropertyMap> kind(char const* name, int parts = 1)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kNameToken, ZKStringToken(name), kAllocBucketGeneral);
        map->setProperty(ZKPropertyKey(ZKStringToken("Parts")), parts, kAllocBucketGeneral);
        return map;
    }

    // Replaces the plain manager inherited from FakeSetting with a creating one, on the bus passed
    // in rather than the setting's own. The member is mutable because the const getter hands out a
    // non-const pointer.
    class Setting : public FakeSetting
    {
    public:
        explicit Setting(IZKUMessageHandler& bus) : creating(bus) {}
        IZKEntityMgr* getEntityManager() const override { return &creating; }
        mutable CreatingEntityMgr creating;
    };

    // Shares the fixture's bus with mManager but has a separate world: entities made by spawn() go
    // to mManager and are not found through mEntities.
    Setting mSetting{mBus};
    CreatingEntityMgr& mEntities = mSetting.creating;
    FakeSettingManager mSettings;
    SettableClock mClock;
};
