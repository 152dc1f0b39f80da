// Carrying on the pointer and throwing, on fakes: the throw interpreters' arithmetic and timing,
// the throw handler's order of leaving the mode and releasing, and the on-cursor handler's placing
// and hand-overs.
#include "game/app/GameAppTestSupport.h"

#include "ai/JVRMsg.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKURect.h"
#include "core/platform/IIALScreenCoordsModifier.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUMsg.h"
#include "entity/EntityFakes.h"
#include "entity/SettingFakes.h"
#include "entity/ZKEntity.h"
#include "entity/ZKEntityTracker.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/IZKRCameraMgr.h"
#include "game/tools/NullToolServices.h"
#include "game/tools/PickList.h"
#include "game/tools/IQXThrowResponse.h"
#include "game/tools/QXEntityOnCursorHandler.h"
#include "game/tools/QXInteractionUsingObjectHandler.h"
#include "game/tools/QXInteractionsWithWorldHandler.h"
#include "game/tools/QXThrowInterpreterAccelStrengthOnly.h"
#include "game/tools/QXThrowInterpreterFactory.h"
#include "game/tools/QXThrowInterpreterMouse.h"
#include "game/tools/QXThrowInterpreterPointDirection.h"
#include "game/tools/QXThrowItemHandler.h"
#include "game/tools/QXThrowResponseFactory.h"
#include "game/tools/QXToolWellObjectSpawner.h"
#include "game/tools/ZKToolPlaneCursorLocationHandler.h"
#include "input/IZKUForceFeedbackManager.h"
#include "input/IZKWindow.h"
#include "input/SwipeTestSupport.h"
#include "input/ZKAInputState.h"
#include "input/ZKAWindow.h"
#include "input/ZKInteractionTrigger.h"
#include "input/ZKInteractionModeType.h"
#include "input/ZKPointerFreezer.h"
#include "input/ZKPointerInterpreter.h"
#include "input/eZKInputMode.h"
#include "physics/IZKPhysicsConstraint.h"
#include "physics/IZKPhysicsConstraintFactory.h"
#include "physics/IZKWorldRayCast.h"
#include "physics/ZKRayPickOutput.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/device/RALSetupInfo.h"
#include "support/HostAllocations.h"
#include "support/MemoryManagerUse.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Time stands still until a test moves it, so each frame lasts 0.1 s and the expected velocities
// and hold times can be worked out by hand. The steps add up in single precision, so a sum of them
// may miss the round value by a hair.
class ThrowClock : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return now; }
    float getFrameDeltaInSeconds() const override { return 0.1f; }
    void update() override { now += 0.1f; }
    float now = 1.0f;
};

class ThrowWindow : public IZKWindow
{
public:
    // The origin is the top left corner and the middle height is 240. A pointer at y 0 is thus at
    // the top edge, and one at y 400 is in the lower half, which is what the throw cases with a
    // height rely on.
    void getRect(ZKURect& rect) const override { rect = {0, 0, 640, 480}; }
};

// A player's pointer freezer, over a pointer with no platform window behind it.
struct ThrowPointer
{
    class Unclamped : public IIALScreenCoordsModifier
    {
    public:
        void modifyScreenCoords(int&, int&) const override {}
    };
    // Members are built in the order they are declared, not in the order of this list: window,
    // setup and unclamped must stay above interpreter, and interpreter above freezer, because each
    // is handed to the one built after it.
    explicit ThrowPointer(ZKAInputState& state) : interpreter(window, state, setup, unclamped), freezer(interpreter, state)
    {
    }
    ZKAWindow window;
    // The same size as ThrowWindow reports, so that both describe one screen.
    RALSetupInfo setup{.width = 640, .height = 480};
    Unclamped unclamped;
    ZKPointerInterpreter interpreter;
    ZKPointerFreezer freezer;
};

// Each call makes a new, empty map. Defaults that an interpreter writes into its map therefore
// cannot leak into the next case.
ZKURefCountedPtr<IZKPropertyMap> throwData()
{
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
}

// One frame of a player's remote: the pointer where it is, the buttons down or up.
void remote(ZKAInputState& state, IZKUTimekeeper& time, int x, int y, bool a, bool b)
{
    // The old position has to be read before the new one is set, since the delta is their
    // difference: from x 100 to x 300 gives 200. A test that counts on its first delta therefore
    // puts the pointer in place before its first call.
    int oldX = 0;
    int oldY = 0;
    state.getPointerPosition(oldX, oldY);
    state.setPointerValid(true);
    state.setPointerPosition(x, y);
    state.setPointerDelta(x - oldX, y - oldY);
    state.setButtonState(IALButton::Wii_A, a, 0);
    state.setButtonState(IALButton::Wii_B, b, 0);
    // The clock moves before the code under test looks at the frame, so the first frame played on
    // a new clock is seen at about 1.1 s.
    time.update();
}

// The last step of a frame: remote() sets the input, the code under test reads it, then this
// closes the frame with the same time the code saw. Closing it earlier would change the input
// before it has been read.
void endFrame(ZKAInputState& state, IZKUTimekeeper const& time)
{
    state.update(time.getTimeSinceStartup());
}

TEST(QXThrowInterpreterTest, TheFlickAveragesThePointersVelocityOverItsWindowAndLimitsItsLength)
{
    struct Case
    {
        char const* name;
        std::vector<int> heldDx; // the pointer's move in each frame with A held
        int releaseDx;           // its move in the frame A comes up
        // With the key missing the interpreter's own window applies. With 0.25 the release comes
        // at about 1.4 s, so the samples at 1.2 and 1.3 s still count and the 5000 px one at 1.1 s
        // does not: 4 px over the remaining 0.2 s is 20 px/s.
        float numSeconds;        // 0: the key is missing
        // The sideways speed goes into x, and twice its size, negated, into z by the default z
        // scale of 2. For 2000 px/s that is (2000, 0, -4000) with a length of about 4472, which
        // the limit of 90 shrinks to about (40.2, 0, -80.5).
        ZKUVector3 expected;
    };
    // 0.1 s a frame: a first still frame, then 200 px a frame is 2000 px/s.
    Case const cases[] = {
        {"a still pointer drops the item", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0.0f, {0.0f, 0.0f, 0.0f}},
        {"2000 px/s limited to the length 90", {0, 200, 200, 200}, 200, 0.0f,
         ZKUVector3(2000.0f, 0.0f, -4000.0f) * (90.0f / std::sqrt(2000.0f * 2000.0f + 4000.0f * 4000.0f))},
        {"samples older than the window do not count", {5000, 0, 0}, 4, 0.25f, {20.0f, 0.0f, -40.0f}},
        {"a single sample taken at release is used undivided", {}, 30, 0.0f, {30.0f, 0.0f, -60.0f}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZKAInputState state;
        ThrowClock time;
        ZKURefCountedPtr<IZKPropertyMap> const data = throwData();
        if (c.numSeconds > 0.0f)
        {
            data->setProperty(kNumSecondsToken, c.numSeconds, kAllocBucketGeneral);
        }
        QXThrowInterpreterMouse flick(data, state, time);
        // Starts as something no case expects, so the zero impulse of the dropped item must really
        // have been written by update().
        ZKUVector3 impulse(9.0f, 9.0f, 9.0f);
        int x = 100;
        // Without this the first delta would be measured from wherever a new input state has its
        // pointer, and would enter the average.
        state.setPointerPosition(x, 200);
        for (int dx : c.heldDx)
        {
            remote(state, time, x += dx, 200, true, false);
            // While A is down the flick only gathers samples. The throw is reported in the frame
            // where A is up.
            EXPECT_FALSE(flick.update(impulse));
            endFrame(state, time);
        }
        remote(state, time, x += c.releaseDx, 200, false, false);
        // With no held frames this is the first update() of all. The button need not have been
        // seen down: A being up is enough to throw, and the only sample has no time span to divide
        // by, so its 30 px are used as they are.
        ASSERT_TRUE(flick.update(impulse));
        EXPECT_NEAR(impulse.x, c.expected.x, 1e-2f);
        EXPECT_NEAR(impulse.y, c.expected.y, 1e-2f);
        EXPECT_NEAR(impulse.z, c.expected.z, 1e-2f);
    }
    // The missing keys were written with their defaults, where a later change is read at once.
    ZKAInputState state;
    ThrowClock time;
    ZKURefCountedPtr<IZKPropertyMap> const data = throwData();
    QXThrowInterpreterMouse flick(data, state, time);
    state.setPointerPosition(300, 200);
    // The fallback of 0 differs from the expected value, so the check passes only if the
    // constructor stored the default in the map.
    EXPECT_EQ(data->getFloat(kMaxLengthToken, 0.0f), 90.0f);
    EXPECT_EQ(data->getFloat(kPointerZScaleToken, 0.0f), 2.0f);
    data->setProperty(kMaxLengthToken, 5.0f, kAllocBucketGeneral);
    // This frame is not shown to the flick, which leaves the next one as its only sample: 100 px
    // give (100, 0, -200), about 224 long, and the changed limit cuts that to 5.
    remote(state, time, 300, 200, false, false);
    remote(state, time, 400, 200, false, false);
    ZKUVector3 impulse;
    ASSERT_TRUE(flick.update(impulse));
    EXPECT_NEAR(impulse.length(), 5.0f, 1e-4f);
}

TEST(QXThrowInterpreterTest, AShortClickOfBThrowsForwardAndUpwardByThePointersHeight)
{
    struct Case
    {
        char const* name;
        // The press is seen in the first held frame and the release one frame after the last, so
        // the hold measures heldFrames times 0.1 s: 4 frames make 0.4 s, just within the limit,
        // and 5 make 0.5 s, beyond it.
        int heldFrames; // 0.1 s each
        int y;
        bool thrown;
        ZKUVector3 expected;
    };
    Case const cases[] = {
        {"0.4 s still throws, at the top edge the most upward", 4, 0, true, {0.0f, 5.0f, -15.0f}},
        {"in the lower half straight ahead", 2, 400, true, {0.0f, 0.0f, -10.0f}},
        {"held longer than 0.4 s throws nothing", 5, 0, false, {}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZKAInputState state;
        ThrowClock time;
        ThrowWindow const window;
        QXThrowInterpreterPointDirection click(*throwData(), state, time, window);
        ZKUVector3 impulse;
        // A frame with B up comes first, so that the next one is a real press and not a button
        // that was down from the start.
        remote(state, time, 320, c.y, false, false);
        EXPECT_FALSE(click.update(impulse)) << "no throw without a fresh click";
        endFrame(state, time);
        // Pressed in the first of the held frames.
        for (int frame = 0; frame < c.heldFrames; ++frame)
        {
            remote(state, time, 320, c.y, false, true);
            // Holding B never throws by itself. The decision falls at the release, when the length
            // of the hold is known.
            EXPECT_FALSE(click.update(impulse));
            endFrame(state, time);
        }
        remote(state, time, 320, c.y, false, false);
        // A held 0.4 s measures as 0.4000001 in single precision: the test clock starts at 1 s.
        time.now -= 1e-5f;
        ASSERT_EQ(click.update(impulse), c.thrown);
        if (c.thrown)
        {
            EXPECT_NEAR((impulse - c.expected).length(), 0.0f, 1e-5f);
        }
    }
}

TEST(QXThrowInterpreterTest, TheFlickIsAskedFirstAndTheClickThrowsWhileAIsHeld)
{
    ZKAInputState state;
    ThrowClock time;
    ThrowWindow const window;
    ThrowPointer pointer(state);
    ZKUMessageManager bus;
    // The factory returns a bare pointer, which the test owns from here. An empty map gives the
    // pair tried below, the flick with the click behind it.
    std::unique_ptr<IQXThrowInterpreter> const both(
        QXThrowInterpreterFactory(bus, time, window, pointer.freezer).createThrowInterpreter(throwData(), state, 0));
    ZKUVector3 impulse;
    state.setPointerPosition(320, 400);
    // A held throughout, B clicked: the click throws.
    remote(state, time, 320, 400, true, false);
    EXPECT_FALSE(both->update(impulse));
    endFrame(state, time);
    remote(state, time, 320, 400, true, true);
    EXPECT_FALSE(both->update(impulse));
    endFrame(state, time);
    remote(state, time, 320, 400, true, false);
    // A is still down, so the flick answers no and the click is asked. B was down for 0.1 s at y
    // 400, in the lower half, hence the throw straight ahead.
    ASSERT_TRUE(both->update(impulse));
    EXPECT_EQ(impulse, ZKUVector3(0.0f, 0.0f, -10.0f));
    endFrame(state, time);
    // B clicked while A comes up: the flick decides, and the click is still pending afterwards.
    remote(state, time, 320, 400, true, true);
    EXPECT_FALSE(both->update(impulse));
    endFrame(state, time);
    remote(state, time, 320, 400, false, false);
    // Both could throw in this frame. The click would give (0, 0, -10), so the zero impulse proves
    // that the flick's answer was taken.
    ASSERT_TRUE(both->update(impulse));
    EXPECT_EQ(impulse, ZKUVector3(0.0f, 0.0f, 0.0f)) << "the pointer stood still";
}

// Every message of carrying and throwing, with what it carries, as it goes out.
class CarryMessages : public ZKUListener
{
public:
    // EntityBeingHeld is sent to a single entity, so it needs a subscription for each GUID; the
    // other types are heard whoever they concern. An entity whose GUID is not in the list is held
    // and let go without a line in the log.
    CarryMessages(IZKUMessageHandler& bus, std::vector<unsigned int> const& guids) : ZKUListener(1000000, bus)
    {
        for (unsigned int type : {ZKAMsg::SetInputMode, ZKAMsg::TakeEntityOffCursor, ZKAMsg::ReleaseAttachments,
                                  ZKAMsg::RemoveSpawnedEntity, ZKUMsg::ObjectPickedUp, ZKUMsg::ObjectPutDown,
                                  ZKUIMessageVals::PushCursor, ZKUIMessageVals::PopCursor})
        {
            bus.subscribeToMessage(type, this);
        }
        for (unsigned int guid : guids)
        {
            bus.subscribeToTargetedMessage(guid, ZKAMsg::EntityBeingHeld, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        unsigned int const type = message.getTypeId();
        // Null for the messages that carry a bool, a handle or a GUID. Only the branches of types
        // that carry a property map may use it.
        auto const* const map = dynamic_cast<ZKPropertyMapMessage const*>(&message);
        if (type == ZKAMsg::EntityBeingHeld)
        {
            lines.push_back(static_cast<ZKUBoolMessage const&>(message).getValue() ? "held" : "let go");
        }
        else if (type == ZKUMsg::ObjectPickedUp || type == ZKUMsg::ObjectPutDown)
        {
            lines.push_back(std::string(type == ZKUMsg::ObjectPickedUp ? "picked up " : "put down ") +
                            std::to_string(static_cast<ZKUEntityHandleMessage const&>(message).getEntity().getGUID()));
        }
        else if (type == ZKAMsg::SetInputMode)
        {
            // The fallback of -1 makes a missing key show up in the log as "-1" and fail the
            // comparison, where a plausible default would hide it.
            lines.push_back("mode " + std::to_string(map->getVal()->getInt(kInputModeToken, -1)) + " player " +
                            std::to_string(map->getVal()->getInt(kPlayerIDToken, -1)));
        }
        else if (type == ZKAMsg::TakeEntityOffCursor)
        {
            // The number comes from the handle and not from the entity, so an item that no longer
            // exists can still be named.
            lines.push_back("take off " +
                            std::to_string(map->getVal()->getEntityHandle(kEntityHandleToken, ZKEntityHandle::Null).getGUID()));
        }
        else if (type == ZKAMsg::ReleaseAttachments)
        {
            // Only the address is kept, without a reference count. It may be read later only while
            // the sender keeps the map, which is why the bundle test holds its response until the
            // end.
            releaseMaps.push_back(map->getVal().get());
            ZKUVector3 const& impulse = map->getVal()->getVector3(kImpulseToken, ZKUVector3());
            // The values are turned into text on arrival, because the sender may fill the same map
            // again for the next message. Of the impulse only x is logged, cut to a whole number.
            lines.push_back("release " + std::to_string(map->getVal()->getUnsignedInt(kGUIDToken, 0u)) + " x " +
                            std::to_string(static_cast<int>(impulse.x)));
        }
        else if (type == ZKAMsg::RemoveSpawnedEntity)
        {
            lines.push_back("remove " + std::to_string(static_cast<ZKUGUIDMessage const&>(message).getGUID()));
        }
        else
        {
            // Of the subscribed types only the two cursor messages are left here. A type added to
            // the subscription needs a branch of its own above, or it would be logged as "pop
            // cursor".
            lines.push_back(type == ZKUIMessageVals::PushCursor ? "push cursor" : "pop cursor");
        }
    }

    std::vector<std::string> lines;
    std::vector<IZKPropertyMap const*> releaseMaps;
};

// Stands for the pull of the pointer on a body. It holds a reference to the carrier's target
// transform and not a copy, so each update() notes where the target is at that moment, and the
// transform has to outlive it.
class RecordingConstraint : public IZKPhysicsConstraint
{
public:
    explicit RecordingConstraint(ZKUTransform const& target) : mTarget(target) {}
    bool applyToConstrainable(IZKHavokConstrainable&) override { return true; }
    void update() override { pulledTo.push_back(mTarget.getTranslation()); }
    void removeConstraint() override { ++removals; }

    std::vector<ZKUVector3> pulledTo;
    int removals = 0;

private:
    ZKUTransform const& mTarget;
};

class RecordingConstraints : public IZKPhysicsConstraintFactory
{
public:
    IZKPhysicsConstraint* createBallAndSocketConstraint(ZKUTransform const&) override { return nullptr; }
    IZKPhysicsConstraint* createOnCursorConstraint(ZKUTransform const& target) override
    {
        // The caller takes over the new constraint, as nothing here deletes it. The pointer in
        // made is only a second look at the latest one, valid while the caller keeps it, and null
        // until the first is asked for.
        made = new RecordingConstraint(target);
        return made;
    }
    RecordingConstraint* made = nullptr;
};

// A body that notes when the pointer's constraint is put on it and taken off.
class CarriedBody : public FakePhysicsComponent
{
public:
    void applyConstraint(IZKPhysicsConstraint&) override { calls.push_back("constrained"); }
    void removeConstraint(IZKPhysicsConstraint& constraint) override
    {
        calls.push_back("freed");
        // The body passes the removal on to the constraint, so that the constraint hears of it as
        // well as the call list.
        constraint.removeConstraint();
    }
};

// A game object across the way at a fraction of the ray, or none.
class ObstacleRays : public IZKWorldRayCast
{
public:
    // Of the three overloads only the one that returns a fraction can report a hit.
    bool castRay(eZKCollisionLayer, ZKUVector3 const&, ZKUVector3 const&, ZKRayPickOutput&) const override
    {
        return false;
    }
    bool castRay(eZKCollisionLayer, ZKUVector3 const&, ZKUVector3 const&, Hits*) const override { return false; }
    bool castRay(eZKCollisionLayer layer, ZKUVector3 const&, ZKUVector3 const&, float& fraction,
                 ZKUVector3&) const override
    {
        // A negative obstacle means that nothing is in the way. Zero is a hit, one right at the
        // start of the ray, so the test has to be "less than zero".
        if (layer != kCollisionLayerGameObject || obstacle < 0.0f)
        {
            return false;
        }
        // The fraction is the same whatever the ends of the ray, so the test works out the
        // distance from the way it asked for. The vector output is left unwritten.
        fraction = obstacle;
        return true;
    }
    float obstacle = -1.0f;
};

// Spends the impulse a response is given.
class RecordingResponse : public IQXThrowResponse
{
public:
    // The impulse is noted and the item's body left alone, so a push on that body could only have
    // come from the throw handler itself.
    void onThrow(IZKEntity& item, ZKUVector3 const& impulse) override
    {
        thrown.push_back(item.getId());
        last = impulse;
    }
    eQXThrowResponseType getType() const override { return kThrowResponseTypeReleaseAttachments; }
    std::vector<unsigned int> thrown;
    ZKUVector3 last;
};

// Two carriable entities in a setting, player 0's carrying and throwing handlers and player 1's
// carrying handler over it, without cameras: the tool plane stays at the origin.
class QXCarryThrowTest : public GameAppBusTest
{
protected:
    // This body runs after every member has been built, so the handlers are constructed before the
    // setting is connected and before there are any items. Nothing may be picked up or updated
    // before it is done.
    QXCarryThrowTest()
    {
        mSetting.rayCast = &mRays;
        mSettings.setting = &mSetting;
        // The same place that the tests with a still pointer pass to remote(), which makes their
        // first delta zero.
        mState.setPointerPosition(100, 100);
        // The GUIDs have to match those given to mLog. Item 0 is 7 and item 1 is 8.
        for (unsigned int guid : {7u, 8u})
        {
            ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
            map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
            // Stored under the interface's pointer type, and cast back to CarriedBody by body()
            // when a test reads its records.
            auto body = ZKURefCountedPtr<IZKPhysicsComponent>(new CarriedBody);
            map->setProperty(kPhysicsComponentToken, body, kAllocBucketGeneral);
            // The vector owns the entities, and the setting is only told about them. It is
            // declared after the setting and before the handlers, so at the end the handlers go
            // first, then the items, then the setting.
            mItems.push_back(std::make_unique<ZKEntity>(map));
            mSetting.entities.addEntityToWorld(*mItems.back());
        }
    }
    ~QXCarryThrowTest() override
    {
        for (auto const& item : mItems)
        {
            // A test may already have taken an item out and destroyed it, leaving a null pointer
            // in its slot. The others must leave the world here, while they still exist.
            if (item)
            {
                mSetting.entities.removeEntityFromWorld(*item);
            }
        }
    }

    // Both players' carrying handlers hear this message. The one with the given player number
    // takes the entity; the other lets go of it if it was carrying it.
    void put(int player, IZKEntity& entity)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kPlayerIDToken, player, kAllocBucketGeneral);
        map->setProperty(kEntityToken, &entity, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::PutEntityOnCursor, map));
    }
    // The message names an item and an impulse but no player. The throw handler acts only if the
    // item is the one its tracker holds.
    void throwItem(unsigned int guid, ZKUVector3 const& impulse)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kEntityHandleToken, ZKEntityHandle(mSetting.entities.getEntityByGUID(guid), &mSetting.entities),
                         kAllocBucketGeneral);
        map->setProperty(kImpulseToken, impulse, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(JVRMsg::ThrowItem, map));
    }
    // Only for an item that still exists and still has its body: the pointer is followed without a
    // check, and the cast relies on the constructor having given every item a CarriedBody.
    CarriedBody& body(int item) const
    {
        return static_cast<CarriedBody&>(*IZKPhysicsComponent::of(*mItems[item]));
    }

    FakeSetting mSetting;
    FakeSettingManager mSettings;
    ObstacleRays mRays;
    std::vector<std::unique_ptr<ZKEntity>> mItems;
    CarryMessages mLog{mBus, {7u, 8u}};
    ZKAInputState mState;
    ThrowClock mTime;
    ThrowWindow const mWindow;
    NoCameras const mCameras;
    NoRumble mRumble;
    RecordingConstraints mConstraints[2];
    // One for each player. The first is shared by mCarry, which sets what is carried, and mThrow,
    // which reads it to know what to throw; that is their common state.
    ZKEntityTracker mTrackers[2]{ZKEntityTracker(mSettings), ZKEntityTracker(mSettings)};
    ZKToolPlaneCursorLocationHandler mToolPlane{mSettings, nullptr, mWindow, mState};
    QXEntityOnCursorHandler mCarry{mBus, mRumble, mSettings, mTrackers[0], mConstraints[0], mToolPlane, 0};
    QXEntityOnCursorHandler mOtherCarry{mBus, mRumble, mSettings, mTrackers[1], mConstraints[1], mToolPlane, 1};
    ThrowPointer mPointer{mState};
    // The map is empty, so this handler throws by the defaults.
    QXThrowItemHandler mThrow{mBus, mCameras, mTime, throwData(), mTrackers[0], mState, 0, mPointer.freezer, mWindow};
};

TEST_F(QXCarryThrowTest, TheCarriedItemIsHeldAboveTheGroundAndStopsShortOfAnObstacle)
{
    put(0, *mItems[0]);
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"held", "picked up 7"}));
    EXPECT_TRUE(mItems[0]->getBool(kOnCursorToken, false));
    EXPECT_EQ(mTrackers[0].getEntity().getGUID(), 7u);
    // The tool plane is at the origin, below the lowest target height.
    EXPECT_EQ(mItems[0]->getWorldTranslation(), ZKUVector3(0.0f, 0.2f, 0.0f));
    EXPECT_EQ(body(0).calls, (std::vector<std::string>{"freed", "constrained"})) << "freeing an unapplied one is safe";
    // One update makes one pull, at the target set by the pick-up. The last test counts its frames
    // by this.
    mCarry.update();
    ASSERT_NE(mConstraints[0].made, nullptr);
    EXPECT_EQ(mConstraints[0].made->pulledTo, (std::vector<ZKUVector3>{{0.0f, 0.2f, 0.0f}}));

    // A game object halfway along the way from the valid start (the origin) stops it 0.01 short.
    mRays.obstacle = 0.5f;
    mCarry.moveItemToTargetPosition(mItems[0].get(), ZKUVector3(0.0f, 0.2f, 0.0f));
    // The way is 0.2 long, so the obstacle is at 0.1, and less the gap of 0.01 that leaves 0.09.
    // The item and the constraint's target must both move there, or the constraint would pull the
    // item on into the obstacle.
    EXPECT_NEAR(mItems[0]->getWorldTranslation().y, 0.09f, 1e-6f);
    EXPECT_NEAR(mCarry.getConstraintTarget().getTranslation().y, 0.09f, 1e-6f);
    // Here the gap would put the item at -0.01, behind its start. The distance is held at zero
    // instead.
    mRays.obstacle = 0.0f;
    mCarry.moveItemToTargetPosition(mItems[0].get(), ZKUVector3(0.0f, 0.2f, 0.0f));
    EXPECT_EQ(mCarry.getConstraintTarget().getTranslation(), ZKUVector3(0.0f, 0.0f, 0.0f)) << "at the start";
}

TEST_F(QXCarryThrowTest, ANewPickUpLetsTheOldItemGoFirstAndAnotherPlayerTakesItAway)
{
    put(0, *mItems[0]);
    put(0, *mItems[1]);
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"held", "picked up 7", "put down 7", "let go", "held",
                                                    "picked up 8"}));
    // The fallback is true, so the flag must be present and false. A flag that was merely missing
    // would fail.
    EXPECT_FALSE(mItems[0]->getBool(kOnCursorToken, true));
    mLog.lines.clear();
    put(1, *mItems[1]);
    // The old carrier lets go before the new one takes hold. The other way round, the last word
    // the item hears would be "let go" while it is in a hand.
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"put down 8", "let go", "held", "picked up 8"}));
    EXPECT_FALSE(mTrackers[0].getEntity().isValid());
    EXPECT_EQ(mTrackers[1].getEntity().getGUID(), 8u);

    // An entity of no setting is not carried; releasing with nothing carried sends nothing.
    mLog.lines.clear();
    // It has a GUID but is never added to the setting. Player 1 still carries item 8 at this
    // point, and the two calls below together release it exactly once.
    ZKEntity stray(newMap());
    stray.setProperty(kGUIDToken, 99u, kAllocBucketGeneral);
    put(1, stray);
    mOtherCarry.deactivate();
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"put down 8", "let go", "pop cursor"}));
}

TEST_F(QXCarryThrowTest, AThrowLeavesTheModeTakesTheItemOffAndPushesItOrHandsItToItsResponse)
{
    put(0, *mItems[0]);
    mLog.lines.clear();
    // The pointer flick with a still pointer: a zero impulse, the item simply drops.
    remote(mState, mTime, 100, 100, false, false);
    mThrow.update();
    // The take-off message is answered before its sender goes on: the carrying handler puts the
    // item down while the throw handler is still in its update.
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"mode 2 player 0", "take off 7", "put down 7", "let go"}))
        << "no mode manager here: the take-off releases it";
    // A zero impulse is still applied, as one entry in the list. An empty list would mean that the
    // body was never reached.
    EXPECT_EQ(body(0).impulses, (std::vector<ZKUVector3>{{0.0f, 0.0f, 0.0f}}));

    // "ThrowItem" for the carried item uses its impulse as it stands; for another it does nothing.
    put(0, *mItems[1]);
    throwItem(7, ZKUVector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(body(0).impulses.size() == 1 && body(1).impulses.empty());
    auto response = ZKURefCountedPtr<IQXThrowResponse>(new RecordingResponse);
    // Set after the item was picked up, which shows that the response is looked up at the throw
    // and not at the pick-up.
    mItems[1]->setProperty(kThrowResponseToken, response, kAllocBucketGeneral);
    throwItem(8, ZKUVector3(1.0f, 2.0f, 3.0f));
    auto const& recorded = static_cast<RecordingResponse const&>(*response);
    EXPECT_EQ(recorded.thrown, std::vector<unsigned int>{8u});
    EXPECT_EQ(recorded.last, ZKUVector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(body(1).impulses.empty()) << "the response takes the throw instead";

    // An item with neither a response nor a body drops without an impulse.
    mItems[1]->removeProperty(kThrowResponseToken);
    mItems[1]->removeProperty(kPhysicsComponentToken);
    // The throw before took the item off the cursor, so it has to be picked up again. Carrying
    // works without a body too.
    put(0, *mItems[1]);
    throwItem(8, ZKUVector3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(mTrackers[0].getEntity().isValid());

    // A carried item that is gone makes the handler leave the throw mode, naming the stale item.
    put(0, *mItems[0]);
    // The item leaves the world first and is destroyed after, since the setting refers to it
    // without owning it.
    mSetting.entities.removeEntityFromWorld(*mItems[0]);
    mItems[0].reset();
    mLog.lines.clear();
    // A is held, so the flick cannot throw in this frame. The mode change that follows can only
    // come from the missing item.
    remote(mState, mTime, 100, 100, true, false);
    mThrow.update();
    // No "put down" or "let go" follows, as there is no entity left for the carrying handler to
    // release.
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"mode 2 player 0", "take off 7"}));
}

TEST_F(QXCarryThrowTest, ABundleThrownReleasesItsAttachmentsAndGoesAwayThroughOneReusedMap)
{
    // Both items share this one response, so its map is used for both throws.
    ZKURefCountedPtr<IQXThrowResponse> const releaser =
        QXThrowResponseFactory(mBus).createThrowResponse(kThrowResponseTypeReleaseAttachments);
    for (auto const& item : mItems)
    {
        item->setProperty(kThrowResponseToken, releaser, kAllocBucketGeneral);
    }
    put(0, *mItems[0]);
    mLog.lines.clear();
    throwItem(7, ZKUVector3(3.0f, 0.0f, 0.0f));
    put(0, *mItems[1]);
    throwItem(8, ZKUVector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"mode 2 player 0", "take off 7", "put down 7", "let go",
                                                    "release 7 x 3", "remove 7", "held", "picked up 8",
                                                    "mode 2 player 0", "take off 8", "put down 8", "let go",
                                                    "release 8 x 5", "remove 8"}));
    ASSERT_EQ(mLog.releaseMaps.size(), 2u);
    EXPECT_EQ(mLog.releaseMaps[0], mLog.releaseMaps[1]);
    // Both addresses are the same map, so the first throw's values can no longer be read from it.
    // They survive only in the log, which copied them as they came.
    EXPECT_EQ(mLog.releaseMaps[1]->getUnsignedInt(kGUIDToken, 0u), 8u) << "the second throw's only";
    EXPECT_TRUE(body(0).impulses.empty() && body(1).impulses.empty()) << "the items themselves are not pushed";
}
} // namespace

// Letting go of a tool-well item destroys what the player carries when it came from the tool well;
// a release for another player, or of an item from the world, leaves it be.
TEST_F(QXCarryThrowTest, ReleasingAToolWellItemDestroysOnlyTheReleasingPlayersToolWellItem)
{
    QXToolWellObjectSpawner const spawners[2] = {{mBus, mSettings, mTrackers[0], 0},
                                                 {mBus, mSettings, mTrackers[1], 1}};
    // Listens on the setting's own bus, where the destruction of its entities is announced, and
    // not on mBus, where the release is sent.
    HeardMessages graveyard(mSetting.bus, {ZKAMsg::EntityPutInGraveyard});
    mItems[0]->setProperty(kToolWellSourceToken, true, kAllocBucketGeneral);
    // The trackers are set directly, without the carrying handlers, so only the spawners' answer
    // to the release is tried.
    mTrackers[0].setEntity(mItems[0].get());
    mTrackers[1].setEntity(mItems[1].get());
    auto const release = [&](int player)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        // A negative player leaves the key out of the message, which makes it a release for every
        // player.
        if (player >= 0)
            map->setProperty(kPlayerIDToken, player, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ToolWellItemReleased, map));
    };
    release(1);
    EXPECT_TRUE(graveyard.types.empty()) << "player 1 carries an item of the world";
    EXPECT_EQ(mTrackers[1].getEntity().getGUID(), 8u);
    release(0);
    EXPECT_EQ(graveyard.types.size(), 1u);
    EXPECT_FALSE(mTrackers[0].getEntity().isValid()) << "let go";
    EXPECT_EQ(mTrackers[0].getEntityOrReleasedEntity().getGUID(), 7u);
    // A release for every player: player 1's item still stays.
    release(-1);
    // Player 0's hand is already empty and player 1's item has no tool-well mark, so the count
    // stays at 1. It also shows that the item just released is not destroyed a second time.
    EXPECT_EQ(graveyard.types.size(), 1u);
}

// While carrying, the cursor follows what the carried object meets, never the object itself; only
// the carrier's own PutEntityOnCursor names the object.
TEST_F(QXCarryThrowTest, TheObjectInHandIsNeverTheEntityItMeetsAndItsGUIDGoesWithTheInteractions)
{
    PickList picks;
    for (auto const& item : mItems)
    {
        // Both items are under the pointer, 7 ahead of 8. The trigger takes the first pick that is
        // not in the player's own hand.
        picks.picks.emplace_back();
        picks.picks.back().entity = ZKEntityHandle(item.get(), &mSetting.entities);
    }
    IZKRayPickOutputFinder::Operators const none;
    QXInteractionUsingObjectHandler usingObject(mBus, picks, 0, none, mSettings, nullptr, nullptr);
    usingObject.update();
    EXPECT_EQ(usingObject.getTrigger().getInteractionEnt(), mItems[0].get());
    put(1, *mItems[0]);
    usingObject.update();
    EXPECT_EQ(usingObject.getTrigger().getInteractionEnt(), mItems[0].get()) << "another player's carry";
    // Item 7 is now in player 0's own hand, so the pick behind it is met, and the GUID of the held
    // one goes along as a parameter.
    put(0, *mItems[0]);
    usingObject.update();
    EXPECT_EQ(usingObject.getTrigger().getInteractionEnt(), mItems[1].get());
    EXPECT_EQ(usingObject.getTrigger().getParameters()->getUnsignedInt(kEntityInHandGUIDToken, 0u), 7u);
}

// Held on the world past the click time-out, the action button asks for the rollover hand every
// frame until it is let go; on an entity that keeps the button for itself it never does.
TEST_F(QXCarryThrowTest, ALongPressOnTheWorldAsksForTheRolloverHandUntilReleased)
{
    PickList picks;
    picks.picks.emplace_back();
    picks.picks.back().entity = ZKEntityHandle(mItems[0].get(), &mSetting.entities);
    ZKInteractionModeType const general{ZKInteractionModeType::GeneralMode.getToken()};
    IZKRayPickOutputFinder::Operators const none;
    ZKInteractionTrigger trigger(picks, general, mBus, 0, none, nullptr);
    ZKURefCountedPtr<IZKPropertyMap> const parameters = newMap();
    // Falls between two frames, so rounding in the clock cannot change the result: 0.1 s after the
    // press is within it and 0.2 s is past it.
    parameters->setProperty(kClickTimeoutToRolloverToken, 0.15f, kAllocBucketGeneral);
    QXInteractionsWithWorldHandler world(mBus, mTime, trigger, mState, 0, parameters);
    world.activate();
    auto const frames = [&](int count, bool held)
    {
        // Each call returns only the messages of its own frames, while the button, the clock and
        // the handler carry on from the call before.
        mLog.lines.clear();
        for (int frame = 0; frame < count; ++frame)
        {
            mState.setButtonState(IALButton::Wii_A, held, 0);
            // The trigger has to find its entity first, because the world handler works from it.
            // Unlike in remote(), the clock moves at the end of the frame, so the press is seen at
            // 1.0 s.
            trigger.update();
            world.update();
            mState.update(mTime.now);
            mTime.update();
        }
        return mLog.lines;
    };
    std::vector<std::string> const rollover{"mode 14 player 0"};
    EXPECT_EQ(frames(2, true), std::vector<std::string>{}) << "the press, then 0.1 s";
    // These frames are at 0.2 and 0.3 s after the press, both past the time-out, and each asks
    // once.
    EXPECT_EQ(frames(2, true), (std::vector<std::string>{rollover[0], rollover[0]}));
    EXPECT_EQ(frames(1, false), rollover) << "the frame of the release still asks";
    EXPECT_EQ(frames(3, false), std::vector<std::string>{});
    mItems[0]->setProperty(kOverridesActionButtonClickToken, true, kAllocBucketGeneral);
    // Five frames reach 0.4 s, well past the time-out, so the silence is due to the property and
    // not to a short press.
    EXPECT_EQ(frames(5, true), std::vector<std::string>{}) << "the entity keeps the button";
}

TEST_F(QXCarryThrowTest, TheRemotesThrowNeedsBHeldAndADownwardSwipeAndGoesAsHardAsTheSwipeTimesTheScale)
{
    // The swipe detector measures the test swipe at 15.68.
    float const swipe = 15.68f;
    struct Case
    {
        char const* name;
        float scale; // 0: the key is missing
        int y;
        ZKUVector3 sensor; // the hand's motion on the remote's sensor; up there is a swipe down
        bool aiming;
        bool thrown;
        // At the top edge the direction rises by half of what it goes forward. Made one unit long
        // and multiplied by 15.68 it is about (0, 7.01, -14.02). A missing scale counts as 1, and
        // a scale of 2 gives 31.36 straight ahead.
        ZKUVector3 expected;
    };
    Case const cases[] = {
        {"down at the top edge: forward and up", 0.0f, 0, {0.0f, 1.0f, 0.0f}, true, true,
         ZKUVector3(0.0f, 0.5f, -1.0f).normalized() * swipe},
        {"scaled, in the lower half straight ahead", 2.0f, 400, {0.0f, 1.0f, 0.0f}, true, true,
         {0.0f, 0.0f, -2.0f * swipe}},
        {"sideways throws nothing", 0.0f, 0, {1.0f, 0.0f, 0.0f}, true, false, {}},
        {"upward throws nothing", 0.0f, 0, {0.0f, -1.0f, 0.0f}, true, false, {}},
        {"without B held nothing", 0.0f, 0, {0.0f, 1.0f, 0.0f}, false, false, {}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZKAInputState state;
        ThrowClock time;
        ThrowPointer pointer(state);
        ZKURefCountedPtr<IZKPropertyMap> const data = throwData();
        if (c.scale > 0.0f)
        {
            data->setProperty(kAccelerometerImpulseScaleToken, c.scale, kAllocBucketGeneral);
        }
        QXThrowInterpreterAccelStrengthOnly remoteThrow(mBus, data, state, time, mWindow, pointer.freezer, 0);
        ZKUVector3 impulse;
        remote(state, time, 320, c.y, false, c.aiming);
        // B has just gone down and there is no swipe yet: aiming alone never throws.
        EXPECT_FALSE(remoteThrow.update(impulse));
        endFrame(state, time);
        remote(state, time, 320, c.y, false, c.aiming);
        // The motion samples go in after the buttons and before update(), so the swipe and the
        // held B are seen in the same frame. The throw comes during the hold, without waiting for
        // B to come up as the click does.
        swipeTestFrame(state, swipeTestSamples(c.sensor));
        ASSERT_EQ(remoteThrow.update(impulse), c.thrown);
        if (c.thrown)
        {
            EXPECT_NEAR((impulse - c.expected).length(), 0.0f, 1e-2f);
        }
    }
}

TEST_F(QXCarryThrowTest, AimingTheRemoteFreezesThePointerUnderItsCursorUntilBComesUpOrAQuietReset)
{
    QXThrowInterpreterAccelStrengthOnly remoteThrow(mBus, throwData(), mState, mTime, mWindow, mPointer.freezer, 0);
    ZKUVector3 impulse;
    mLog.lines.clear();
    // B down: the pointer freezes, the cursor shows and the using-object mode is asked for.
    remote(mState, mTime, 320, 200, false, true);
    EXPECT_FALSE(remoteThrow.update(impulse));
    endFrame(mState, mTime);
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"push cursor", "mode 11 player 0"}));
    EXPECT_EQ(mPointer.freezer.getFreezeCount(), 1);
    // A second frame of the same hold must add nothing. The log below, with a single push and a
    // single mode change for the whole hold, shows that it did not.
    remote(mState, mTime, 320, 200, false, true);
    EXPECT_FALSE(remoteThrow.update(impulse));
    endFrame(mState, mTime);
    // Up after any hold without a swipe: back to the throw mode.
    remote(mState, mTime, 320, 200, false, false);
    EXPECT_FALSE(remoteThrow.update(impulse));
    endFrame(mState, mTime);
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"push cursor", "mode 11 player 0", "pop cursor", "mode 10 player 0"}));
    EXPECT_EQ(mPointer.freezer.getFreezeCount(), 0);
    // Aiming again, then a quiet reset: the pointer is let go without a message; a loud one tells.
    for (bool const quiet : {true, false})
    {
        mLog.lines.clear();
        remote(mState, mTime, 320, 200, false, true);
        remoteThrow.update(impulse);
        endFrame(mState, mTime);
        remoteThrow.reset(quiet);
        EXPECT_EQ(mPointer.freezer.getFreezeCount(), 0);
        // Pressing B sends two messages in either case, the cursor and the mode. A quiet reset
        // adds none, and a loud one adds the two that take them back.
        EXPECT_EQ(mLog.lines.size(), quiet ? 2u : 4u);
        // A frame with B up, so that the next pass begins with a fresh press and aims again.
        remote(mState, mTime, 320, 200, false, false);
        remoteThrow.update(impulse);
        endFrame(mState, mTime);
    }
}

// Carrying with A held while aiming the remote with B: past the first frames, in which the flick's
// sample ring takes its room, no frame takes memory from the host heap or the memory manager.
TEST_F(QXCarryThrowTest, CarryingAndAimingTakeNoMemoryPerFrameOnceTheSampleRingHasRoom)
{
    put(0, *mItems[0]);
    ASSERT_NE(mConstraints[0].made, nullptr);
    // The fake's own list would take memory as it grew and be counted against the code under test.
    // The 45 pulls of this test fit into the room made here.
    mConstraints[0].made->pulledTo.reserve(64);
    // Built once outside the frame for the same reason, as a new vector each frame would be
    // counted too.
    std::vector<ZKUVector3> const still(5, kSwipeTestRest);
    int x = 100;
    auto const frame = [&] {
        // With A down the flick samples and does not throw, with B down the remote goes on aiming,
        // and the resting samples hold no swipe. Every frame thus does the full work without
        // ending the carry.
        remote(mState, mTime, x += 20, 100, true, true);
        swipeTestFrame(mState, still);
        mCarry.update();
        mThrow.update();
        endFrame(mState, mTime);
    };
    // 1.5 s, longer than the one-second window, so the ring has reached its full size. The
    // messages sent when B goes down fall in here as well, along with the memory their log lines
    // take.
    for (int warmUp = 0; warmUp < 15; ++warmUp)
    {
        frame();
    }
    unsigned long const host = hostAllocations();
    auto const manager = memoryManagerUse();
    // Three times the flick's one-second window: the ring wraps round.
    for (int carried = 0; carried < 30; ++carried)
    {
        frame();
    }
    EXPECT_EQ(hostAllocations() - host, 0u);
    EXPECT_EQ(memoryManagerUse(), manager);
    EXPECT_EQ(mPointer.freezer.getFreezeCount(), 1) << "still aiming";
    // One pull for each of the 15 and 30 frames. Had the item been dropped early, the later frames
    // would have done less work and the zero above would prove little.
    EXPECT_EQ(mConstraints[0].made->pulledTo.size(), 45u) << "still carried";
}
