// Locking the camera on: the pad's requests, the ranking around the camera, the nearest entity to
// the pointer ray, the lock-on sounds and the two ray-pick predicates.
#include "ai/JVRPropKeys.h"
#include "core/math/ZKULineSegment.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "entity/SettingFakes.h"
#include "entity/ZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/IZKRCameraMgr.h"
#include "game/tools/QXFindInteractableRayCollision.h"
#include "game/tools/QXFindPerformancePointRayCollision.h"
#include "game/tools/QXLockOnCycleHandler.h"
#include "game/tools/QXLockOnInputHandler.h"
#include "game/tools/QXNextLockOnEntityCollector.h"
#include "input/IZKPickingRayProvider.h"
#include "input/InputTestSupport.h"
#include "input/ZKAInputState.h"
#include "input/ZKInteractionModeType.h"
#include "physics/ZKRayPickOutput.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "render/ZKRPerspectiveCamera.h"
#include "support/NullResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A new map at each call, so a test can fill one without touching another. An empty one also
// serves as the value of the tracking key, where its presence is what counts.
ZKURefCountedPtr<IZKPropertyMap> lockOnMap()
{
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
}

// Names the lock-on traffic: "Start <GUID> <direction>", "Stop", "Sound <name>".
class LockOnBus : public InputTestBus
{
public:
    // Notes a message and then passes it on, so the handlers subscribed to the bus still work as
    // usual. Starts and stops are recognised by id, while a sound is recognised by its message
    // class, whatever its id.
    void dispatchMessage(ZKUMessage const& message) override
    {
        if (message.getTypeId() == ZKAMsg::StartAutoTracking)
        {
            auto const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
            // The fallback of -9 is none of the directions the tests expect (-1, 0 and 1), so a
            // request without a direction cannot be mistaken for one of them.
            sent.push_back("Start " + std::to_string(map->getEntityHandle(kEntityToken).getGUID()) + " " +
                           std::to_string(map->getInt(kCycleDirectionToken, -9)));
        }
        else if (message.getTypeId() == ZKAMsg::StopAutoTracking)
            sent.push_back("Stop");
        else if (auto const* sound = dynamic_cast<ZKUStringTokenMessage const*>(&message))
            sent.push_back(std::string("Sound ") + sound->getValue().getStr().c_str());
        // Comes after the noting, so when a subscriber answers a message with another one, the
        // cause stands in the list before its effect.
        InputTestBus::dispatchMessage(message);
    }
    std::vector<std::string> sent;
};

class FixedRay : public IZKPickingRayProvider
{
public:
    // The ray is written even when the answer is false, so a caller must go by the return value
    // and not by what it finds in the output.
    bool getRay(ZKULineSegment& out) const override
    {
        out = ray;
        return valid;
    }
    ZKULineSegment ray;
    bool valid = true;
};

class OneCamera : public IZKRCameraMgr
{
public:
    ZKRCamera* getCurrentCamera() const override { return &camera; }
    // Mutable because getCurrentCamera is const but returns a camera that may be changed. The
    // fixture reaches the member directly to place it.
    mutable ZKRPerspectiveCamera camera;
};

// Serves the lock-on configuration.
class LockOnResources : public NullResourceManager
{
public:
    // Whatever name is asked for, the answer is the same map, so a test need not know which
    // resource the handler loads. The handler and the test share that map.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const&, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        return ZKURefCountedConstPtr<IZKUResource>(config.get());
    }
    ZKURefCountedPtr<IZKPropertyMap> config = lockOnMap();
};

// The message types, set before the handlers subscribe.
struct LockOnMessageTypes
{
    // The work is done in a constructor and not in SetUp because the cycle handler is itself a
    // member of the fixture. SetUp runs after all members are built, too late for a handler that
    // subscribes as it is built.
    LockOnMessageTypes()
    {
        ZKAMsg::StartAutoTracking = 90;
        ZKAMsg::StopAutoTracking = 91;
        ZKAMsg::AutoTrackingStarted = 92;
        ZKAMsg::AutoTrackingEnded = 93;
        ZKUMsg::PlayUISound = 94;
    }
};

// A test places entities, announces which one is tracked, taps a button and reads the requests
// from the bus. The handler under test is built with the fixture, so a test body only has to
// supply what it looks at: the entities, the ray and the buttons.
class QXLockOnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler was given the manager before this line, so it has to ask for the setting
        // when it needs it and cannot keep the one it saw when it was built.
        settings.setting = &setting;
        // The camera at the origin looks along +z (y is up); the pointer ray goes the same way.
        cameras.camera.setView(ZKUVector3(0, 0, 0), ZKUVector3(0, 0, 1), ZKUVector3(0, 1, 0), false);
        ray.ray = ZKULineSegment(ZKUVector3(0, 0, 0), ZKUVector3(0, 0, 100));
    }
    // The returned reference stays good after the local pointer is gone because the setting adopts
    // the entity. It ends when a test destroys the entity.
    IZKEntity& add(unsigned int guid, ZKUVector3 const& at, bool trackable = true)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = lockOnMap();
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        // An entity counts as trackable by having this key at all, here with an empty map. Without
        // it the entity is still in the world, but is not to be locked on.
        if (trackable)
            map->setProperty(kCameraTrackingToken, lockOnMap(), kAllocBucketGeneral);
        ZKURefCountedPtr<IZKEntity> const entity(new ZKEntity(map));
        entity->setWorldTranslation(at);
        setting.entities.adopt(entity);
        setting.entities.world().addEntityToGroup(entity.get());
        return *entity;
    }
    // A press of the button held for the given seconds, released in the next update.
    void tap(IALButton button, float held)
    {
        // One second passes before the press, which keeps it apart from the tap before. A first
        // tap of 0.4 s is thus pressed at 1.0 and released at 1.4.
        time += 1.0f;
        state.update(time);
        state.setButtonState(button, true, 0);
        time += held;
        state.update(time);
        state.setButtonState(button, false, 0);
        // The one update of the handler comes after the release, so a tap is judged by how long
        // the button was down once it is up again. The handler never gets an update while the
        // button is held.
        cycle.update();
    }
    // Plays the part of the camera. The handler's "Start" is only a request that nothing in the
    // fixture answers, so the tracked entity changes when a test calls this and not when a button
    // is tapped.
    void trackingStarted(IZKEntity& entity)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = lockOnMap();
        map->setProperty(kEntityToken, ZKEntityHandle(&entity, &setting.entities), kAllocBucketGeneral);
        bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::AutoTrackingStarted, map));
    }

    // First on purpose: the ids must be in place before the cycle handler, the last member, is
    // built. That handler also takes references to the camera, input, ray, settings and bus above
    // it.
    LockOnMessageTypes const types;
    LockOnBus bus;
    FakeSetting setting;
    FakeSettingManager settings;
    OneCamera cameras;
    FixedRay ray;
    ZKAInputState state;
    float time = 0.0f;
    QXLockOnCycleHandler cycle{cameras, state, ray, settings, bus};
};
} // namespace

TEST_F(QXLockOnTest, RanksEntitiesAroundTheCameraFromAheadToBehind)
{
    struct Case
    {
        ZKUVector3 at;
        float rank;
    };
    // The camera is at the origin looking along +z, the direction is 1, and the empty handle means
    // that no entity is locked.
    QXNextLockOnEntityCollector const collector(ZKUVector3(0, 0, 0), ZKUVector3(0, 0, 1), 1, ZKEntityHandle());
    // Ahead of the camera the rank is the sideways share of the offset, negative on the left (+x):
    // (3, 0, 3) gives -3 / 4.243 = -0.707. Behind it, that share is taken from 2: (0.1, 0, -5)
    // gives -(2 - 0.02) = -1.98. The rank thus keeps growing in size from straight ahead to
    // straight behind.
    for (Case const c : {Case{{0, 0, 5}, 0.0f}, Case{{5, 0, 0}, -1.0f}, Case{{-5, 0, 0}, 1.0f},
                         Case{{0.1f, 0, -5}, -1.98f}, Case{{-0.1f, 0, -5}, 1.98f}, Case{{3, 0, 3}, -0.707f}})
        EXPECT_NEAR(collector.calculateLocationRank(c.at), c.rank, 0.01f) << c.at.x << "," << c.at.z;
}

TEST_F(QXLockOnTest, AShortUpLocksOnTheTrackableEntityNearestThePointerRay)
{
    // The distances from the ray along z are 4, 0.5, 1 and 5. Entity 2 is the closest but not
    // trackable, so entity 3 must win.
    add(1, {-4, 0, 10});
    add(2, {0.5f, 0, 10}, false);
    add(3, {1, 0, 10});
    add(4, {5, 0, 10});
    tap(IALButton::UpDir, 0.4f);
    EXPECT_TRUE(bus.sent.empty()) << "a hold over 0.25 s does nothing";
    tap(static_cast<IALButton>(261), 0.1f);
    EXPECT_TRUE(bus.sent.empty()) << "Down while not tracking does nothing";
    tap(static_cast<IALButton>(38), 0.1f);
    // The direction is 0 because this is a first lock and not a step to the left or right.
    EXPECT_EQ(bus.sent, (std::vector<std::string>{"Start 3 0"}));

    // Without a ray, the first trackable entity collected.
    bus.sent.clear();
    ray.valid = false;
    tap(static_cast<IALButton>(87), 0.1f);
    // Entity 1 was added first and is 4 away from the ray, while entity 3 is closer. Getting 1
    // shows that distance no longer plays a part once there is no ray.
    EXPECT_EQ(bus.sent, (std::vector<std::string>{"Start 1 0"}));
}

TEST_F(QXLockOnTest, WhileTrackingLeftAndRightStepAroundTheCameraAndDownStops)
{
    // Looking along +z with y up, +x is on the left: from left to right 4 (behind, left), 3, 2, 1.
    IZKEntity& right = add(1, {-5, 0, 5});
    IZKEntity& ahead = add(2, {0, 0, 5});
    add(3, {5, 0, 5});
    add(4, {0.1f, 0, -5});
    // Tracking starts at entity 2, whose rank is 0. The others rank 0.707 (1), -0.707 (3) and
    // -1.98 (4), and a step goes to the next rank up for right or down for left.
    trackingStarted(ahead);
    ASSERT_TRUE(cycle.isTracking());
    // Held for 2 seconds and still a step: the limit of 0.25 s that applies to locking on does not
    // apply to Right while tracking.
    tap(IALButton::RightDir, 2.0f);
    tap(IALButton::LeftDir, 0.1f);
    // Gives "Start 3 -1" a second time. No start was announced after the first request, so entity
    // 2 is still the one tracked and the step begins there again.
    tap(static_cast<IALButton>(65), 0.1f);
    trackingStarted(right);
    // Entity 1 has the highest rank, so there is nothing further to the right. The step wraps
    // around behind the camera to the lowest rank, entity 4 at -1.98.
    tap(IALButton::RightDir, 0.1f);
    tap(IALButton::DownDir, 0.1f);
    EXPECT_EQ(bus.sent, (std::vector<std::string>{"Start 1 1", "Start 3 -1", "Start 3 -1", "Start 4 1", "Stop"}));

    bus.dispatchMessage(ZKUMessage(ZKAMsg::AutoTrackingEnded));
    bus.sent.clear();
    // The same tap gave "Stop" a moment ago. After the message that tracking has ended there is
    // nothing to stop, so it must send nothing.
    tap(IALButton::DownDir, 0.1f);
    EXPECT_TRUE(bus.sent.empty()) << "no longer tracking";
}

TEST_F(QXLockOnTest, ALockedLoneEntityHasNoNextOne)
{
    IZKEntity& only = add(1, {0, 0, 5});
    trackingStarted(only);
    // With one entity the wrap-around would lead back to the entity already locked. Neither
    // direction may send a request for it.
    tap(IALButton::LeftDir, 0.1f);
    tap(IALButton::RightDir, 0.1f);
    EXPECT_TRUE(bus.sent.empty());
    tap(IALButton::UpDir, 0.1f);
    EXPECT_EQ(bus.sent, (std::vector<std::string>{"Start 1 0"})) << "Up locks on again";
}

TEST_F(QXLockOnTest, TheFirstLockPlaysTheInitiatingSoundAndLaterOnesTheSwitchingSound)
{
    LockOnResources resources;
    resources.config->setProperty(kInitiateLockOnSoundToken, ZKStringToken("Begin"), kAllocBucketGeneral);
    resources.config->setProperty(kSwitchLockOnSoundToken, ZKStringToken("Switch"), kAllocBucketGeneral);
    QXLockOnInputHandler sounds(resources, bus);
    // Asserted first, because without its configuration the handler would have no sound names, and
    // the list at the end would fail for a reason that has nothing to do with the order of the
    // locks.
    ASSERT_TRUE(sounds.hasConfiguration());
    IZKEntity& first = add(1, {0, 0, 5});
    IZKEntity& second = add(2, {1, 0, 5});
    trackingStarted(first);
    trackingStarted(second);
    bus.dispatchMessage(ZKUMessage(ZKAMsg::AutoTrackingEnded));
    trackingStarted(first);
    // Deactivation forgets the locked entity but does not silence the handler: the lock after it
    // plays "Begin" again, where "Switch" would be due if the first entity were still remembered.
    sounds.deactivate();
    trackingStarted(second);
    // An entity that is gone counts as nothing locked.
    setting.entities.destroyEntity(&second);
    setting.entities.update();
    // The entity locked last has been destroyed in between. A handler that compared only stored
    // ids would play "Switch" here, so it has to ask whether its entity still exists.
    trackingStarted(first);
    EXPECT_EQ(bus.sent, (std::vector<std::string>{"Sound Begin", "Sound Switch", "Sound Begin", "Sound Begin",
                                                  "Sound Begin"}));
}

TEST_F(QXLockOnTest, RayPickPredicatesRejectPicksWithoutALiveEntity)
{
    ZKInteractionModeType const general(ZKInteractionModeType::GeneralMode);
    QXFindInteractableRayCollision const interactable(general);
    ZKURefCountedPtr<IZKPropertyMap> const config = lockOnMap();
    config->setProperty(kPerformanceEventToken, ZKStringToken("Scratch"), kAllocBucketGeneral);
    QXFindPerformancePointRayCollision const performance(config);
    // A pick as it is by default, with a handle that names no entity. Both predicates have to
    // notice this before they read a property.
    ZKRayPickOutput const bare;
    EXPECT_FALSE(interactable(bare));
    EXPECT_FALSE(performance(bare));
    ZKRayPickOutput plain;
    // This time the entity exists but has neither responses nor perception data, so the refusal
    // comes from the missing properties and not from a missing entity.
    plain.entity = ZKEntityHandle(&add(1, {0, 0, 0}), &setting.entities);
    EXPECT_FALSE(interactable(plain)) << "no Interactable responses";
    EXPECT_FALSE(performance(plain));
}

TEST_F(QXLockOnTest, APerformancePointMatchesOnlyWithATypeAndTheConfiguredEvent)
{
    struct Case
    {
        bool withType;
        char const* event;
        bool accepted;
    };
    ZKURefCountedPtr<IZKPropertyMap> const config = lockOnMap();
    config->setProperty(kPerformanceEventToken, ZKStringToken("Scratch"), kAllocBucketGeneral);
    // Built once and used for all cases. Its config names the event alone, so the type is checked
    // for being there and not for a particular value.
    QXFindPerformancePointRayCollision const performance(config);
    unsigned int guid = 10;
    // The second case has the right event but no type and the third a type but the wrong event, so
    // each condition is seen to fail on its own.
    for (Case const c : {Case{true, "Scratch", true}, Case{false, "Scratch", false}, Case{true, "Dig", false}})
    {
        ZKURefCountedPtr<IZKPropertyMap> const parameters = lockOnMap();
        if (c.withType)
            parameters->setProperty(kPerformanceTypeToken, 1, kAllocBucketGeneral);
        parameters->setProperty(kPerformanceEventToken, ZKStringToken(c.event), kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyMap> const info = lockOnMap();
        info->setProperty(kObjectParametersToken, parameters, kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        // The list holds wrapped values with their kind beside them, so the map cannot be added
        // directly. The data is nested: the entity has the list, the list holds this map, and the
        // map holds the parameters with the type and the event.
        list->addProperty(kPropertyType_propertymap,
                          ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, info));
        // The entities of earlier cases stay in the setting until the test ends, so each one gets
        // a new id: 11, 12 and 13.
        IZKEntity& entity = add(++guid, {0, 0, 0});
        entity.setProperty(kPerceptionInfoTypeListToken, list, kAllocBucketGeneral);
        ZKRayPickOutput pick;
        pick.entity = ZKEntityHandle(&entity, &setting.entities);
        EXPECT_EQ(performance(pick), c.accepted) << c.withType << c.event;
    }
}
