/*
 * Drives collision triggers, delayed effects, the sponge and the resettable timeout through bus
 * messages and a hand-moved clock, then checks what they did. The controllers come from their
 * factories and act on one shared entity, GUID 5. A shared recording operator notes each map it is
 * run on, so its list grows through a whole test. For anything timed, the clock is advanced before
 * the controller is updated or the comparison asked, so the first result belongs to 100 ms after
 * the preceding message.
 */
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUGUIDMessage.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/EffectControllerTestSupport.h"
#include "game/entity/effect/QXCollisionTriggerControllerFactory.h"
#include "game/entity/effect/QXDelayedEffectControllerFactory.h"
#include "game/entity/effect/QXEntityMessageResettableTimeoutComparison.h"
#include "game/entity/effect/QXSpongeControllerFactory.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Notes the name and, for hit maps, the "VelocitySqr" and GUIDs of every map it is run on.
class RecordingOperator : public IZKPropertyMapOperator
{
public:
    void operate(IZKPropertyMap& map) override
    {
        std::string line = map.getStringToken(kNameToken, ZKStringToken()).getStr().c_str();
        // The pointer is null when the map has no squared speed, which is how an entity's own map
        // is told from a hit map. Such a map is noted by its name alone.
        if (float const* const speed = map.getPropertyPointerConst<float>(kVelocitySqrToken))
        {
            line += "hit " + std::to_string(map.getUnsignedInt(kGUIDToken)) + " on " +
                    std::to_string(map.getUnsignedInt(kTriggerGUIDToken)) + " at " + std::to_string(*speed);
        }
        runs.push_back(line);
    }
    std::vector<std::string> runs;
};

class QXTriggerDelaySpongeTest : public EffectControllerTest
{
protected:
    // The caller takes ownership of the controller. When a factory refuses, the pointer is null,
    // and the tests compare for that.
    std::unique_ptr<IZKController> make(IZKControllerFactory& factory, ZKURefCountedPtr<IZKPropertyMap> description)
    {
        ZKEntityHandle handle(&mEntity, &mManager);
        return std::unique_ptr<IZKController>(factory.createController(mBus, handle, description));
    }
    ZKURefCountedPtr<IZKPropertyMap> withOperator()
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        // Every map made here shares the same operator, so the runs of all controllers in a test
        // end up in one list.
        map->setProperty(kPropertyMapOperatorsToken, ZKURefCountedPtr<IZKPropertyMapOperator>(mOperator),
                         kAllocBucketGeneral);
        return map;
    }
    void hit(char const* body, float speed, IZKEntity* by)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kEntityToken, by, kAllocBucketGeneral);
        map->setProperty(kRigidBodyNameToken, ZKStringToken(body), kAllocBucketGeneral);
        // The body moves straight down, so its squared speed is speed times speed: 2.0 is recorded
        // as 4.000000.
        map->setProperty(kVelocityToken, ZKUVector3{0.0f, -speed, 0.0f}, kAllocBucketGeneral);
        mBus.dispatchTargetedMessage(5, ZKPropertyMapMessage(ZKUMsg::TriggerHit, map));
    }
    // Sent to the GUID given, which lets a test put down the parent instead of the entity itself.
    void held(unsigned int guid, bool isHeld)
    {
        mBus.dispatchTargetedMessage(guid, ZKUBoolMessage(ZKAMsg::EntityBeingHeld, isHeld));
    }
    // The frames, 100 ms apart, on which the operator ran.
    std::vector<unsigned int> firingsOver(IZKController& controller, int frames)
    {
        std::vector<unsigned int> at;
        for (int frame = 0; frame < frames; ++frame)
        {
            advance(100);
            // A frame counts as firing when the list has grown, so two runs within one frame would
            // still give a single entry.
            std::size_t const before = mOperator->runs.size();
            controller.update();
            if (mOperator->runs.size() != before)
            {
                // The clock time is kept and not the frame index, so expected values continue from
                // one call to the next within a test.
                at.push_back(mClock.now);
            }
        }
        return at;
    }

    IZKEntity& mEntity = spawn(5, "ball");
    ZKURefCountedPtr<RecordingOperator> mOperator{new RecordingOperator};
};

TEST_F(QXTriggerDelaySpongeTest, ATriggerHitRunsTheOperatorOnlyOnItsBodyAtMinSpeedOrFaster)
{
    QXCollisionTriggerControllerFactory factory(mGUIDs, mErrors);
    ZKURefCountedPtr<IZKPropertyMap> const description = withOperator();
    description->setProperty(kRigidBodyTriggerToken, ZKStringToken("Shell"), kAllocBucketGeneral);
    description->setProperty(kMinSpeedToken, 2.0f, kAllocBucketGeneral);
    std::unique_ptr<IZKController> const trigger = make(factory, description);
    IZKEntity& ground = spawn(8, "ground");

    // Right body but too slow; the next hit is fast enough but on another body. Each fails one
    // condition only.
    hit("Shell", 1.9f, &ground);
    hit("Core", 3.0f, &ground);
    EXPECT_TRUE(mOperator->runs.empty());
    // A speed equal to the minimum counts. The record shows the struck entity's GUID first, then
    // the trigger's own.
    hit("Shell", 2.0f, &ground);
    EXPECT_EQ(mOperator->runs, (std::vector<std::string>{"hit 8 on 5 at 4.000000"}));
}

TEST_F(QXTriggerDelaySpongeTest, TriggersAndDelaysWithoutTheirRequiredKeysAreNotMadeAndReported)
{
    QXCollisionTriggerControllerFactory triggers(mGUIDs, mErrors);
    QXDelayedEffectControllerFactory delays(mGUIDs, mTime, mErrors);

    // Four refusals follow: a trigger without a body name, a trigger without an operator, a delay
    // without an operator and a delay without any description. Each returns null and leaves one
    // report.
    EXPECT_EQ(make(triggers, withOperator()), nullptr);
    ZKURefCountedPtr<IZKPropertyMap> const noOperator = newMap();
    noOperator->setProperty(kRigidBodyTriggerToken, ZKStringToken("Shell"), kAllocBucketGeneral);
    EXPECT_EQ(make(triggers, noOperator), nullptr);
    EXPECT_EQ(make(delays, newMap()), nullptr);
    EXPECT_EQ(make(delays, nullptr), nullptr);
    EXPECT_EQ(mErrors.reports.size(), 4u);
}

TEST_F(QXTriggerDelaySpongeTest, ADelayedEffectFiresOnceOnTheFirstFrameAfterTheDelayAndPickingUpCancelsIt)
{
    QXDelayedEffectControllerFactory factory(mGUIDs, mTime, mErrors);
    std::unique_ptr<IZKController> const delayed = make(factory, withOperator());
    // These 15 frames bring the clock to 1500, well past the default delay of 1000, so silence
    // shows that the effect waits for a message.
    EXPECT_TRUE(firingsOver(*delayed, 15).empty()) << "not armed";

    held(5, false);
    // The delay must be exceeded and not just reached: 1500 + 1000 = 2500 does not fire, the frame
    // at 2600 does. The list holds one entry although frames go on to 3000, so it fires once per
    // arming.
    EXPECT_EQ(firingsOver(*delayed, 15), (std::vector<unsigned int>{2600})) << "put down at 1500: 2500 is not after";

    held(5, false);
    firingsOver(*delayed, 5);
    // Put down at 3000 and picked up at 3500, before the effect was due. The following frames run
    // to 5000, past the time at which it would have fired.
    held(5, true);
    EXPECT_TRUE(firingsOver(*delayed, 15).empty());
}

TEST_F(QXTriggerDelaySpongeTest, TheEntitysInitiallyActiveWinsAndAParentsPuttingDownArmsIt)
{
    // Set before the controller is made, and contradicting the false in the description, so the
    // first firing can only come from the entity's value.
    mEntity.setProperty(kInitiallyActiveToken, true, kAllocBucketGeneral);
    mEntity.setProperty(kParentGUIDToken, 9u, kAllocBucketGeneral);
    QXDelayedEffectControllerFactory factory(mGUIDs, mTime, mErrors);
    ZKURefCountedPtr<IZKPropertyMap> const description = withOperator();
    description->setProperty(kInitiallyActiveToken, false, kAllocBucketGeneral);
    description->setProperty(kDelayToken, 300, kAllocBucketGeneral);
    std::unique_ptr<IZKController> const delayed = make(factory, description);

    // Armed at 0 with a delay of 300, so the frame at 300 is not yet late enough and 400 is.
    EXPECT_EQ(firingsOver(*delayed, 5), (std::vector<unsigned int>{400}));
    held(9, false);
    // The clock stood at 500 when the parent was put down. The effect falls due at 800 and runs on
    // the next frame, 900.
    EXPECT_EQ(firingsOver(*delayed, 5), (std::vector<unsigned int>{900}));
    EXPECT_EQ(mOperator->runs, (std::vector<std::string>{"ball", "ball"})) << "run on the entity itself";
}

TEST_F(QXTriggerDelaySpongeTest, AnEntityThatLeftWhileItsEffectWasPendingIsSkipped)
{
    QXDelayedEffectControllerFactory factory(mGUIDs, mTime, mErrors);
    ZKURefCountedPtr<IZKPropertyMap> const description = withOperator();
    description->setProperty(kInitiallyActiveToken, true, kAllocBucketGeneral);
    std::unique_ptr<IZKController> const delayed = make(factory, description);
    // The effect is already armed and would run at 1100. The entity is gone before the first
    // frame, and the controller must cope with a handle that leads nowhere.
    mManager.destroyEntity(&mEntity);
    mManager.update();

    EXPECT_TRUE(firingsOver(*delayed, 15).empty());
}

TEST_F(QXTriggerDelaySpongeTest, ASpongeSurvivesFourImpactsAndDriesOnTheFifth)
{
    QXSpongeControllerFactory factory(mGUIDs);
    // Unlike the trigger and delay factories, this one accepts a missing description.
    std::unique_ptr<IZKController> const sponge = make(factory, nullptr);
    std::vector<std::string> enabled;
    class Switches : public ZKUListener
    {
    public:
        Switches(IZKUMessageHandler& bus, std::vector<std::string>& out) : ZKUListener(bus), mOut(out)
        {
            bus.subscribeToTargetedMessage(5, QXMessageTypes::EnableVelocityEffects, this);
        }
        void processMessage(ZKUMessage const& message) override
        {
            mOut.push_back(static_cast<ZKUBoolMessage const&>(message).getValue() ? "on" : "off");
        }

    private:
        // Refers to the vector declared before the listener, which therefore outlives it.
        std::vector<std::string>& mOut;
    } switches(mBus, enabled);
    auto const wet = [&] { return mEntity.getBool(kIsWetToken, false); };
    auto const impact = [&] { mBus.dispatchTargetedMessage(5, ZKUMessage(QXMessageTypes::SpongeBallImpact)); };

    // The water message goes to all listeners and carries the GUID of the wet entity, so the
    // sponge has to compare it with its own.
    mBus.dispatchMessage(ZKUGUIDMessage(ZKUMsg::EntityCollidesWithWaterVolume, 8));
    impact();
    EXPECT_TRUE(enabled.empty()) << "another entity's water and a dry impact change nothing";

    mBus.dispatchMessage(ZKUGUIDMessage(ZKUMsg::EntityCollidesWithWaterVolume, 5));
    impact();
    // One impact has been used up, and this second soaking starts the count again without a second
    // "on". Without the restart, the fourth impact of the loop below would be the fifth overall
    // and the sponge would already be dry.
    mBus.dispatchMessage(ZKUGUIDMessage(ZKUMsg::EntityCollidesWithWaterVolume, 5));
    EXPECT_EQ(enabled, (std::vector<std::string>{"on"})) << "refilling while wet";
    for (int count = 0; count < 4; ++count)
    {
        impact();
    }
    EXPECT_TRUE(wet());
    // The fifth impact since the last soaking dries it and switches the velocity effects off.
    impact();
    EXPECT_FALSE(wet());
    EXPECT_EQ(enabled, (std::vector<std::string>{"on", "off"}));

    mBus.dispatchMessage(ZKUGUIDMessage(ZKUMsg::EntityCollidesWithWaterVolume, 5));
    mBus.dispatchTargetedMessage(5, ZKUMessage(QXMessageTypes::EmptySpongeBall));
    // The second emptying finds the sponge dry and sends nothing, so only one more "off" is
    // recorded.
    mBus.dispatchTargetedMessage(5, ZKUMessage(QXMessageTypes::EmptySpongeBall));
    EXPECT_EQ(enabled, (std::vector<std::string>{"on", "off", "on", "off"}));
}

TEST_F(QXTriggerDelaySpongeTest, TheTimeoutRunsOnlyBetweenStartAndStopAndFiresOncePerReset)
{
    // The comparison is not handed the operator; it is placed on the entity.
    mEntity.setProperty(kOnTimeoutOperatorToken, ZKURefCountedPtr<IZKPropertyMapOperator>(mOperator),
                        kAllocBucketGeneral);
    ZKEntityHandle const handle(&mEntity, &mManager);
    unsigned int const resetType = QXMessageTypes::ResetBall;
    QXEntityMessageResettableTimeoutComparison timeout(mBus, mTime, 0.5f, handle, resetType, ZKUMsg::ObjectPutDown,
                                                       ZKUMsg::ObjectPickedUp);
    // Gives one letter per 100 ms frame, T while the comparison still holds and F once the time is
    // up.
    auto const frames = [&](int count)
    {
        std::string answers;
        for (int frame = 0; frame < count; ++frame)
        {
            advance(100);
            answers += timeout.compare() ? 'T' : 'F';
        }
        return answers;
    };

    EXPECT_EQ(frames(8), "TTTTTTTT") << "not put down";
    mBus.dispatchMessage(ZKUEntityHandleMessage(ZKUMsg::ObjectPutDown, ZKEntityHandle(99, &mManager)));
    EXPECT_EQ(frames(2), "TT") << "another entity";
    mBus.dispatchMessage(ZKUEntityHandleMessage(ZKUMsg::ObjectPutDown, handle));
    EXPECT_EQ(frames(3), "TTT");
    mBus.dispatchMessage(ZKUEntityHandleMessage(ZKUMsg::ObjectPickedUp, handle));
    EXPECT_EQ(frames(3), "TTT");
    mBus.dispatchMessage(ZKUEntityHandleMessage(ZKUMsg::ObjectPutDown, handle));
    // Time spent put down adds up across the pick-up: 300 ms from before, then 400 and 500 still
    // answer T, and 600 is past the limit. Starting afresh would give T four times; counting the
    // time in hand would give F at once.
    EXPECT_EQ(frames(4), "TTFF");
    // Two frames answered F, but the operator ran only on the first of them.
    EXPECT_EQ(mOperator->runs.size(), 1u);

    mBus.dispatchTargetedMessage(5, ZKUMessage(resetType));
    // The reset clears the elapsed time but leaves the timeout running, so no new put-down is
    // needed. 100 to 500 answer T, 600 and 700 answer F, and the operator may run once more.
    EXPECT_EQ(frames(7), "TTTTTFF");
    EXPECT_EQ(mOperator->runs.size(), 2u);

    QXEntityMessageResettableTimeoutComparison never(mBus, mTime, 0.0f, handle, resetType, ZKUMsg::ObjectPutDown,
                                                     ZKUMsg::ObjectPickedUp);
    for (int frame = 0; frame < 20; ++frame)
    {
        advance(100);
        EXPECT_TRUE(never.compare());
    }
    // The first timeout is not asked during this loop, so the two runs are still the ones counted
    // above.
    EXPECT_EQ(mOperator->runs.size(), 2u);
}
} // namespace
