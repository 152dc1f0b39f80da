// The perception controller's messages: pointer contact, collisions, water, saves, variables and
// the attention events they raise, heard as the animal's other controllers hear them.
#include "PerceptionTestSupport.h"
#include "ai/JVRInterestMessage.h"
#include "ai/JVRMsg.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgCollision.h"
#include "core/message/ZKUMsgPlaySoundFromEntity.h"
#include "logic/AllocationCounter.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "support/HostAllocations.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

namespace
{
// Drives an animal's perception controller through the message bus and checks the messages it
// sends back, the values it writes and the calls it makes on the graph. The tests share one order:
// build the animal and its neighbours, set their properties, attach the controller with perceive,
// then start listening and send messages. Some results appear during the dispatch itself and
// others in the next controller update, so where update is called matters. Time stands still
// unless a test sets clock.now or clock.dt, which makes the limits on either side of a time window
// exact.
class JVRPerceptionEventsTest : public PerceptionTest
{
protected:
    // Targets the animal with one pointer message. A held GUID of 0 stands for an empty hand, and
    // then the key is left out of the map instead of being sent as 0.
    void cursorOver(IZKEntity& animal, bool over, bool button, unsigned int held = 0)
    {
        Map const map = newMap();
        map->setProperty(kCursorOverToken, over, kAllocBucketGeneral);
        map->setProperty(kButtonIsDownToken, button, kAllocBucketGeneral);
        if (held != 0)
        {
            map->setProperty(kEntityInHandGUIDToken, held, kAllocBucketGeneral);
        }
        mBus.dispatchTargetedMessage(animal.getId(), ZKPropertyMapMessage(JVRMsg::CursorIsOverEntity, map));
    }
    // Builds the message without sending it, so a caller can pass a null party or send the same
    // message many times. The direction travels as the bump category.
    ZKUMsgCollision collision(IZKEntity* first, IZKEntity* second, int direction = 0)
    {
        ZKUMsgCollision message(ZKUMsg::CollisionDetected);
        message.getFirstParty().mEntity = ZKEntityHandle(first, &mManager);
        message.getSecondParty().mEntity = ZKEntityHandle(second, &mManager);
        message.setBumpCategory(direction);
        return message;
    }
    // A perceivable entity of the type made from the named description.
    IZKEntity& described(unsigned int guid, int type, char16_t const* descriptionName)
    {
        Map const map = description(guid, "Described");
        map->setProperty(kDescriptionNameToken, ZKUnicodeString(descriptionName), kAllocBucketGeneral);
        map->setProperty(kPerceivableToken, true, kAllocBucketGeneral);
        map->setProperty(kPerceptionInfoTypeToken, type, kAllocBucketGeneral);
        ZKURefCountedPtr<ZKEntity> const entity = build(map);
        // The local reference ends with this function, so the returned reference is good for as
        // long as the manager keeps the entity it adopts here.
        mManager.adopt(entity);
        mManager.addEntityToWorld(*entity);
        return *entity;
    }
    // Sets the clock to an absolute time, not a step, before sending, because the controller
    // judges a bump by the time it arrives. The message is broadcast, with the animal as second
    // party, so the controller has to find its own animal among the two.
    void bump(IZKEntity& animal, IZKEntity& other, float at, int direction = 0)
    {
        clock.now = at;
        mBus.dispatchMessage(collision(&other, &animal, direction));
    }
};

TEST_F(JVRPerceptionEventsTest, HeldFoodToyOrNothingOverTheAnimal)
{
    struct Case
    {
        char const* name;
        int heldType; // -1: nothing in hand
        float adjustment;
        std::string graphEvent;
        // Pairs of need and amount, in the order they must be heard for one message.
        std::vector<std::pair<int, float>> needsPerMessage;
        // Attention events raised while the message is being handled, as opposed to the one that
        // waits for the next frame.
        std::vector<int> eventsPerMessage;
        int eventNextFrame;
    };
    Case const cases[] = {
        {"food", ePerceptionInfo_Food, 0.5f, "CursorOverWithFood", {{1, 0.5f}, {2, -0.05f}}, {}, 5},
        {"a tiny food adjustment", ePerceptionInfo_Food, 0.005f, "CursorOverWithFood", {}, {}, 5},
        {"toy", ePerceptionInfo_Toy, 0.2f, "CursorOverWithToy", {{2, 0.2f}, {1, -0.02f}}, {17}, 4},
        {"nothing", -1, 0.5f, "CursorOver", {}, {}, 3},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The previous case's controller and recorder have gone out of scope by now, so its
        // entities can be deleted and their GUIDs used again.
        mManager.deleteAllEntities(true);
        IZKEntity& animal = perceiver();
        IZKPropertyMap& table = tableOf(animal);
        // Both adjustments get the same amount, so the type of the held entity alone decides which
        // need is moved by it.
        table.setProperty(ksolicitHungerNeedAdjustmentToken, c.adjustment, kAllocBucketGeneral);
        table.setProperty(ksolicitPlayNeedAdjustmentToken, c.adjustment, kAllocBucketGeneral);
        table.setProperty(kCursorOverToken, false, kAllocBucketGeneral);
        unsigned int const held = c.heldType >= 0 ? object(50, "Held", c.heldType).getId() : 0u;
        auto const controller = perceive(animal);
        // The first frame runs before the recorder exists, so nothing it raises is counted below.
        controller->update();
        PerceptionEventsRecorder heard(
            mBus, animal.getId(),
            {ZKAMsg::AttentionEventGenerated, JVRMsg::AdjustNeed, JVRMsg::ReevaluateNeeds});

        // Every message sends the graph event and adjusts the needs; the attention event waits.
        cursorOver(animal, true, true, held);
        cursorOver(animal, true, true, held);
        // Two identical messages were sent, so the expected list is one message's needs twice
        // over, in order.
        std::vector<std::pair<int, float>> needs = c.needsPerMessage;
        needs.insert(needs.end(), c.needsPerMessage.begin(), c.needsPerMessage.end());
        ASSERT_EQ(heard.needs.size(), needs.size());
        for (std::size_t i = 0; i < needs.size(); ++i)
        {
            EXPECT_EQ(heard.needs[i].first, needs[i].first);
            EXPECT_FLOAT_EQ(heard.needs[i].second, needs[i].second);
        }
        EXPECT_EQ(graph->events, (std::vector<std::string>{c.graphEvent, c.graphEvent}));
        std::vector<int> events = c.eventsPerMessage;
        events.insert(events.end(), c.eventsPerMessage.begin(), c.eventsPerMessage.end());
        EXPECT_EQ(heard.events, events);
        // Re-evaluation follows from holding something, whatever the size of the adjustment; an
        // empty hand causes none.
        EXPECT_EQ(heard.count(JVRMsg::ReevaluateNeeds), c.heldType >= 0 ? 2 : 0);

        // The state change raises its event once, in the next frame; letting go raises 6.
        controller->update();
        controller->update();
        // Added once although two updates ran: the second must stay silent because the state has
        // not changed again.
        events.push_back(c.eventNextFrame);
        EXPECT_EQ(heard.events, events);
        // The fallback is the opposite of the expected value, here and after the release, so a
        // missing key fails the check.
        EXPECT_TRUE(table.getBool(kCursorOverToken, false));
        // The pointer is still over the animal and just the button is released. That is enough to
        // end the state, so the stored value turns false even though the message says the cursor
        // is over.
        cursorOver(animal, true, false, held);
        controller->update();
        events.push_back(6);
        EXPECT_EQ(heard.events, events);
        EXPECT_FALSE(table.getBool(kCursorOverToken, true));
    }
}

// The window runs from the last bump of any outcome, not from the last one that raised an event.
// Measured from the event at 0, the bump at 3.8 would count; measured from the suppressed bump at
// 1.9 it does not.
TEST_F(JVRPerceptionEventsTest, BumpsAreSuppressedForTwoSecondsAfterTheLast)
{
    IZKEntity& animal = perceiver();
    IZKEntity& ball = described(60, ePerceptionInfo_Toy, u"Objects/Ball");
    // The type -1 makes an entity that has no perception type.
    IZKEntity& rock = object(61, "Rock", -1);
    auto const controller = perceive(animal);
    PerceptionEventsRecorder heard(mBus, animal.getId(), {ZKAMsg::AttentionEventGenerated});

    bump(animal, ball, 0.0f);
    bump(animal, ball, 1.9f); // suppressed, and the window moves on
    bump(animal, ball, 3.8f); // 1.9 after the last: suppressed again
    bump(animal, ball, 5.9f); // 2.1 after the last
    // The two events belong to the bumps at 0 and 5.9.
    EXPECT_EQ(heard.events, (std::vector<int>{7, 7}));
    // A suppressed bump leaves no report line either.
    EXPECT_EQ(std::ranges::count(reports.lines, "AI Perceiver: attention event HitByToyEvent"), 2);
    EXPECT_STREQ(tableOf(animal).getStringToken(kLastToyDescriptionToken, ZKStringToken()).getStr().c_str(),
                 "Objects/Ball");

    // An entity without a perception type raises nothing; a null party or a message that is no
    // collision is ignored.
    bump(animal, rock, 6.0f);
    mBus.dispatchMessage(collision(nullptr, &animal));
    // This carries the collision id but is not the collision class, so the id alone must not lead
    // the controller to read the parties from it.
    mBus.dispatchMessage(ZKUMessage(ZKUMsg::CollisionDetected));
    EXPECT_EQ(heard.events, (std::vector<int>{7, 7}));

    // Records of entities that have gone are purged at most every 5 seconds.
    EXPECT_EQ(controller->getCollisionRecordCount(), 1u);
    // The ball leaves the world before it is destroyed, and the manager is updated before the
    // controller runs. The reference must not be used after this.
    mManager.removeEntityFromWorld(ball);
    mManager.destroyEntity(&ball);
    mManager.update();
    // More than 5 seconds past the first bump at 0, so a purge is due in this update.
    clock.now = 10.5f;
    controller->update();
    EXPECT_EQ(controller->getCollisionRecordCount(), 0u);
}

// Scale decides first and the GUID settles ties. Scales 1.0 and 1.004 count as equal, so GUID 10
// is pushed by 20 and GUID 30 is not. At 0.8 against 1.0 the smaller animal is pushed in spite of
// its larger GUID, and at 1.2 against 1.0 the larger one stays put in spite of its smaller GUID.
TEST_F(JVRPerceptionEventsTest, OnlyTheSmallerOrEqualAnimalWithTheSmallerGUIDIsPushed)
{
    struct Case
    {
        unsigned int ownGUID;
        float ownScale;
        float otherScale;
        bool pushed;
    };
    // The other animal's GUID is 20.
    Case const cases[] = {
        {10, 1.0f, 1.004f, true}, {30, 1.0f, 1.004f, false}, {30, 0.8f, 1.0f, true}, {10, 1.2f, 1.0f, false}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.ownGUID << " at " << c.ownScale << " against " << c.otherScale);
        mManager.deleteAllEntities(true);
        IZKEntity& animal = perceiver(true, c.ownGUID);
        // The scale is set on the entity itself, not in the animal's table.
        animal.setProperty(kEntityScaleToken, c.ownScale, kAllocBucketGeneral);
        IZKEntity& other = object(20, "Other", ePerceptionInfo_Animal);
        other.setProperty(kEntityScaleToken, c.otherScale, kAllocBucketGeneral);
        auto const controller = perceive(animal);
        PerceptionEventsRecorder heard(mBus, animal.getId(), {ZKAMsg::AttentionEventGenerated});
        bump(animal, other, 0.0f, 4);
        EXPECT_EQ(heard.events, c.pushed ? std::vector<int>{45} : std::vector<int>{});
        using Ints = std::vector<std::pair<std::string, int>>;
        // The bump category 4 must reach the graph unchanged, and an animal that is not pushed
        // must leave the graph's integers alone.
        Ints const direction = c.pushed ? Ints{{"BumpDirection", 4}} : Ints{};
        EXPECT_EQ(graph->ints, direction);
    }
}

// Both directions act on a change of state, not on the message. Of the five messages sent, the
// second and fourth repeat the current state and do nothing, which leaves two entries and one
// exit.
TEST_F(JVRPerceptionEventsTest, EnteringWaterSplashesOnceUntilTheAnimalLeavesIt)
{
    IZKEntity& animal = perceiver();
    tableOf(animal).setProperty(ksplashParticleSystemNameToken, ZKStringToken("Particles/Splash.psys"),
                                kAllocBucketGeneral);
    auto const controller = perceive(animal);
    PerceptionEventsRecorder heard(mBus, animal.getId(), {ZKUMsg::PlaySoundFromEntity},
                                   {ZKUMsg::ParticleTriggerAtTransformEvent});
    for (unsigned int const type : {ZKAMsg::EntityInWater, ZKAMsg::EntityInWater, ZKAMsg::EntityOutOfWater,
                                    ZKAMsg::EntityOutOfWater, ZKAMsg::EntityInWater})
    {
        mBus.dispatchTargetedMessage(animal.getId(), ZKUMessage(type));
    }
    // Entering gives particles and a sound, while leaving gives a sound alone, hence two particle
    // messages against three sounds.
    EXPECT_EQ(heard.count(ZKUMsg::ParticleTriggerAtTransformEvent), 2);
    EXPECT_EQ(heard.sounds, (std::vector<std::string>{"Play_WaterFX_Splash_Medium", "Play_WaterFX_Emerge",
                                                      "Play_WaterFX_Splash_Medium"}));
    EXPECT_TRUE(tableOf(animal).getBool(kInWaterToken, false));
}

// The countdown starts unless the move target is food or a toy within reach. With a reach of 2, a
// squared distance of 4.0 is still inside and 4.1 is outside. An animal at 1.0 counts as out of
// reach because of its type, and so does an empty move target slot.
TEST_F(JVRPerceptionEventsTest, APartialRouteEndingOutOfReachOfItsFoodOrToyStartsAFiveSecondCountdown)
{
    IZKEntity& animal = perceiver();
    object(70, "Target", ePerceptionInfo_Food, {2, 0, 0});
    auto const controller = perceive(animal);
    // Stops the test here if the record is missing, since front() on an empty list is undefined.
    ASSERT_EQ(controller->getKnownRecords().size(), 1u);
    // This is the controller's own record, taken by reference so that the loop can change it in
    // place. No update runs inside the loop, so the handler meets the values as they were set.
    ZKPerceptionInfo& target = *controller->getKnownRecords().front();
    IZKPropertyMap& table = tableOf(animal);
    PerceptionEventsRecorder heard(mBus, animal.getId(), {ZKAMsg::AttentionEventGenerated});
    // Within reach means a head distance (squared, ignoring height) of at most the reach squared.
    struct Case
    {
        ePerceptionInfoTypes type;
        float distanceSq;
        bool moveTarget;
        bool unreachable;
    };
    for (Case const c :
         {Case{ePerceptionInfo_Food, 4.0f, true, false}, Case{ePerceptionInfo_Toy, 4.0f, true, false},
          Case{ePerceptionInfo_Food, 4.1f, true, true}, Case{ePerceptionInfo_Animal, 1.0f, true, true},
          Case{ePerceptionInfo_Food, 1.0f, false, true}})
    {
        SCOPED_TRACE(c.distanceSq);
        heard.events.clear();
        // A negative value means that no countdown is running. It must still be -1 after a route
        // that ended within reach.
        table.setProperty(kPartialPathCountdownToken, -1.0f, kAllocBucketGeneral);
        target.type = c.type;
        target.headDistanceIgnoreYSq = c.distanceSq;
        target.reachabilityValue = 2.0f;
        containerOf(animal).setPerceptionInfo(ePerceptionInfo_MoveTarget, c.moveTarget ? &target : nullptr);
        mBus.dispatchTargetedMessage(animal.getId(), ZKUMessage(ZKAMsg::PartialRouteComplete));
        EXPECT_EQ(heard.events, c.unreachable ? std::vector<int>{52} : std::vector<int>{});
        EXPECT_FLOAT_EQ(table.getFloat(kPartialPathCountdownToken, 0.0f), c.unreachable ? 5.0f : -1.0f);
    }
    // Counted down by the frame time until it is no longer above 0.
    containerOf(animal).setPerceptionInfo(ePerceptionInfo_MoveTarget, nullptr);
    clock.dt = 0.3f;
    // Continues from the 5.0 left by the last case, and the rows add up: one frame of 0.3 leaves
    // 4.7, fifteen more leave 0.2, and one more leaves -0.1. The last five change nothing, so the
    // value stops just below 0 and is not clamped to it.
    for (auto const& [frames, left] : {std::pair{1, 4.7f}, {15, 0.2f}, {1, -0.1f}, {5, -0.1f}})
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            controller->update();
        }
        // The tolerance absorbs the rounding of repeated float subtraction.
        EXPECT_NEAR(table.getFloat(kPartialPathCountdownToken, 0.0f), left, 1e-4f);
    }
}

// The entity's scale of 0.5 comes wholly from the nursery scale of 0.5, so a listener saving the
// animal should read 1.0. Taking the nursery scale out a second time would show up as 2.0.
TEST_F(JVRPerceptionEventsTest, ASaveSeesTheUnscaledAnimalOnceAndTheLiveScaleComesBack)
{
    IZKEntity& animal = perceiver();
    animal.setProperty(kEntityScaleToken, 0.5f, kAllocBucketGeneral);
    tableOf(animal).setProperty(kNurseryAnimalScaleToken, 0.5f, kAllocBucketGeneral);
    setting.data = newMap();
    setting.data->setProperty(kAdultsProhibitedFromExhibitToken, true, kAllocBucketGeneral);
    auto const controller = perceive(animal);
    std::vector<float> saved;
    // Stands in for the code that writes the save: it reads the scale while the message is being
    // dispatched. It is created after the controller, and it can read 1.0 only if the controller
    // has already handled the message by then.
    struct Saver final : ZKUListener
    {
        Saver(IZKUMessageHandler& bus, IZKEntity& animal, std::vector<float>& seen)
            : ZKUListener(bus), mAnimal(animal), mSeen(seen)
        {
            bus.subscribeToMessage(ZKAMsg::AboutToSaveEntities, this);
        }
        void processMessage(ZKUMessage const&) override
        {
            mSeen.push_back(mAnimal.getFloat(kEntityScaleToken, 0.0f));
        }
        // Both references point to things that outlive the saver, because it is declared last and
        // so destroyed first.
        IZKEntity& mAnimal;
        std::vector<float>& mSeen;
    } saver(mBus, animal, saved);

    // Two saves in one frame do not compound; the live animal keeps its scale.
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::AboutToSaveEntities));
    // No update has run since the first save, so the animal has not yet had a frame in which to
    // get its live scale back.
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::AboutToSaveEntities));
    controller->update();
    EXPECT_FLOAT_EQ(animal.getFloat(kEntityScaleToken, 0.0f), 0.5f);
    // After a frame has restored the scale, a new save must take it out again, so the protection
    // against compounding may not outlast that frame.
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::AboutToSaveEntities));
    controller->update();
    EXPECT_EQ(saved, (std::vector<float>{1.0f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(animal.getFloat(kEntityScaleToken, 0.0f), 0.5f);

    // Where adults are allowed the save sees the live scale.
    setting.data->setProperty(kAdultsProhibitedFromExhibitToken, false, kAllocBucketGeneral);
    // The setting was changed after the controller was made, so it has to be read when the save
    // arrives and not remembered from the start.
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::AboutToSaveEntities));
    EXPECT_FLOAT_EQ(saved.back(), 0.5f);
}

TEST_F(JVRPerceptionEventsTest, VariablesSetByMessages)
{
    IZKEntity& animal = perceiver();
    IZKPropertyMap& table = tableOf(animal);
    auto const controller = perceive(animal);
    // Builds a new message for each call and either targets the animal or broadcasts, because the
    // messages tested here arrive in both ways.
    auto const send = [&](unsigned int type, Map const& map, bool targeted)
    {
        ZKPropertyMapMessage const message(type, map);
        targeted ? mBus.dispatchTargetedMessage(animal.getId(), message) : mBus.dispatchMessage(message);
    };

    // A bool change without "VarToSet" writes nothing, not even under the null key.
    Map const change = newMap();
    change->setProperty(kVarValueBoolToken, false, kAllocBucketGeneral);
    // Comparing sizes catches a new entry under any key, including one the test does not think to
    // look up.
    unsigned long const before = table.size();
    send(ZKAMsg::BroadcastDynamicBoolVarChange, change, false);
    EXPECT_EQ(table.size(), before);
    // The message carries false, so a write under the null key would be read back as false in
    // place of the fallback.
    EXPECT_TRUE(table.getBool(ZKPropertyKey(), true));
    change->setProperty(kVarToSetToken, kIsInChallengeToken, kAllocBucketGeneral);
    // Starts as true so that the false from the message is a visible change.
    table.setProperty(kIsInChallengeToken, true, kAllocBucketGeneral);
    send(ZKAMsg::BroadcastDynamicBoolVarChange, change, false);
    EXPECT_FALSE(table.getBool(kIsInChallengeToken, true));

    // Challenges by performance type; without one the challenge stays.
    for (auto const& [type, challenge] : {std::pair{1, "Grooming"}, std::pair{2, "Healing"},
                                          std::pair{3, "ScavengerHunt"}, std::pair{4, ""}, std::pair{-1, ""}})
    {
        Map const setup = newMap();
        // The type -1 leaves the key out of the message, which differs from type 4, a value that
        // is sent but matches no challenge.
        if (type >= 0)
        {
            setup->setProperty(kPerformanceTypeToken, type, kAllocBucketGeneral);
        }
        // Cleared for each row, so a challenge left by the row before cannot be mistaken for a
        // result of this one.
        table.setProperty(kCurrentChallengeToken, ZKStringToken(), kAllocBucketGeneral);
        send(ZKAMsg::SetupAnimalsForChallenge, setup, false);
        EXPECT_STREQ(table.getStringToken(kCurrentChallengeToken, ZKStringToken()).getStr().c_str(),
                     challenge);
    }

    // While another animal has its magic moment, clicks are ignored.
    PerceptionEventsRecorder heard(mBus, animal.getId(), {ZKAMsg::AttentionEventGenerated});
    Map const click = newMap();
    click->setProperty(kPlayerIDToken, 2, kAllocBucketGeneral);
    send(ZKAMsg::PlayerClickedScanning, click, true);
    // From here until the stage view camera message, clicks on the animal must raise nothing.
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::MagicMomentStarted));
    send(ZKAMsg::PlayerClickedGeneral, click, true);
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::SwitchToStageViewCamera));
    send(ZKAMsg::PlayerClickedWithTool, click, true);
    // The events come from the scanning click and the tool click; the general click between them
    // is missing.
    EXPECT_EQ(heard.events, (std::vector<int>{51, 54}));
    EXPECT_EQ(animal.getInt(kLastPlayerClickedToken, 0), 2);
}

// The limit itself still shows the alert: 0.3 does and 0.31 does not. The third row has trust well
// under the limit and tests where the particles go.
TEST_F(JVRPerceptionEventsTest, TheAlertShowsAtTrustUpToThreeTenths)
{
    for (auto const& [trust, bone, particles, attached] :
         {std::tuple{0.3f, false, 1, 0}, std::tuple{0.31f, false, 0, 0}, std::tuple{0.1f, true, 0, 1}})
    {
        SCOPED_TRACE(trust);
        mManager.deleteAllEntities(true);
        IZKEntity& animal = perceiver();
        tableOf(animal).setProperty(kTrustToken, trust, kAllocBucketGeneral);
        if (bone)
        {
            // With a bone named on the entity the particles are attached to it, and without one
            // they are triggered at a transform. A single alert never does both.
            animal.setProperty(kAttentionParticleBoneNameToken, ZKStringToken("Head"), kAllocBucketGeneral);
        }
        auto const controller = perceive(animal);
        PerceptionEventsRecorder heard(
            mBus, animal.getId(), {}, {ZKUMsg::ParticleTriggerAtTransformEvent, ZKUMsg::ParticleAttachEvent});
        mBus.dispatchTargetedMessage(animal.getId(), ZKUMessage(JVRMsg::AttentionActivated));
        EXPECT_EQ(heard.count(ZKUMsg::ParticleTriggerAtTransformEvent), particles);
        EXPECT_EQ(heard.count(ZKUMsg::ParticleAttachEvent), attached);
    }
}

// The invalid slot is tried first, so that the later valid message also proves the controller
// still works after reporting an error.
TEST_F(JVRPerceptionEventsTest, SlotsNamedByMessagesOutsideTheTypesAreReportedAndIgnored)
{
    IZKEntity& animal = perceiver();
    IZKEntity& post = object(70, "Post", ePerceptionInfo_PerformancePoint);
    post.setProperty(kObjectDockingDistanceToken, 1.5f, kAllocBucketGeneral);
    auto const controller = perceive(animal);
    // The slot is filled beforehand, so the bad index is the reason nothing is copied, not an
    // empty slot.
    containerOf(animal).setPerceptionInfo(ePerceptionInfo_PerformancePoint,
                                          controller->findKnownEntityInfo(post.getId()));
    IZKPropertyMap& table = tableOf(animal);
    mBus.dispatchTargetedMessage(animal.getId(), JVRInterestMessage(JVRMsg::SetDockingDistancesFromObject,
                                                                    static_cast<ePerceptionInfoTypes>(40)));
    EXPECT_EQ(errors().size(), 1u);
    // The fallback of -1 comes back, which shows that the rejected message wrote no distance.
    EXPECT_EQ(table.getFloat(kObjectDockingDistanceToken, -1.0f), -1.0f);
    mBus.dispatchTargetedMessage(animal.getId(), JVRInterestMessage(JVRMsg::SetDockingDistancesFromObject,
                                                                    ePerceptionInfo_PerformancePoint));
    EXPECT_FLOAT_EQ(table.getFloat(kObjectDockingDistanceToken, -1.0f), 1.5f);
    // The test gives the post no redock distance. From the docking distance of 1.5 the controller
    // has to write 4.0 here.
    EXPECT_FLOAT_EQ(table.getFloat(kObjectRedockDistanceSqrToken, -1.0f), 4.0f);
    // Still the one error from the invalid slot; the valid message adds none.
    EXPECT_EQ(errors().size(), 1u);
}

// Two attention events follow each other and the first is kept as a clone. If the clone shared its
// map with a message the controller fills again, the second event would overwrite the type and the
// final check would not find 23.
TEST_F(JVRPerceptionEventsTest, AReceiverThatKeepsAnAttentionEventKeepsItsOwnCopy)
{
    IZKEntity& animal = perceiver();
    auto const controller = perceive(animal);
    std::unique_ptr<ZKUMessage> kept;
    struct Keeper final : ZKUListener
    {
        Keeper(IZKUMessageHandler& bus, unsigned int animal, std::unique_ptr<ZKUMessage>& into)
            : ZKUListener(bus), mInto(into)
        {
            bus.subscribeToTargetedMessage(animal, ZKAMsg::AttentionEventGenerated, this);
        }
        void processMessage(ZKUMessage const& message) override
        {
            // Keeps the first event and ignores later ones, so the second can do harm only through
            // shared data.
            if (!mInto)
            {
                // The clone belongs to the receiver from here on, held by the unique pointer.
                mInto.reset(message.clone());
            }
        }
        std::unique_ptr<ZKUMessage>& mInto;
    } keeper(mBus, animal.getId(), kept);
    mBus.dispatchTargetedMessage(animal.getId(), ZKUMessage(ZKAMsg::SolicitGrooming));
    mBus.dispatchTargetedMessage(animal.getId(), ZKUMessage(ZKAMsg::SolicitWashing));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(static_cast<ZKPropertyMapMessage const&>(*kept).getVal()->getInt(kAttentionEventTypeToken, 0),
              23);
}

// The messages are built once outside the frame, so whatever is counted comes from dispatching,
// handling and updating.
TEST_F(JVRPerceptionEventsTest, AFrameOfCollisionsAndPointerMessagesAllocatesNothing)
{
    // Switched off before the animal and its controller are made, to keep report text out of the
    // count.
    withReports = false;
    IZKEntity& animal = perceiver();
    tableOf(animal).setProperty(ksolicitHungerNeedAdjustmentToken, 0.2f, kAllocBucketGeneral);
    IZKEntity& food = object(80, "Food", ePerceptionInfo_Food);
    IZKEntity& other = object(81, "Other", ePerceptionInfo_Animal);
    auto const controller = perceive(animal);
    Map const over = newMap();
    over->setProperty(kCursorOverToken, true, kAllocBucketGeneral);
    over->setProperty(kButtonIsDownToken, true, kAllocBucketGeneral);
    over->setProperty(kEntityInHandGUIDToken, food.getId(), kAllocBucketGeneral);
    ZKPropertyMapMessage const cursor(JVRMsg::CursorIsOverEntity, over);
    ZKUMsgCollision const foodHit = collision(&food, &animal);
    ZKUMsgCollision const push = collision(&other, &animal);
    // Recording graph calls would grow the test's own lists and be counted as allocations.
    graph->recording = false;
    auto const frame = [&](int i)
    {
        clock.now = static_cast<float>(i);
        mBus.dispatchMessage(foodHit);
        mBus.dispatchMessage(push);
        // Alternates the button by the parity of the frame, so the pointer state changes in each
        // one and its events are raised again and again.
        over->setProperty(kButtonIsDownToken, i % 2 == 0, kAllocBucketGeneral);
        mBus.dispatchTargetedMessage(animal.getId(), cursor);
        controller->update();
    };
    // Two frames warm up whatever is allocated on first use. They cover the button both down and
    // up, and at 0 and 1 second a bump that counts and one that falls inside the two-second
    // window.
    frame(0);
    frame(1);
    AllocationCounter const counter;
    unsigned long const host = hostAllocations();
    for (int i = 2; i < 40; ++i)
    {
        // Steps of 3 seconds are longer than the bump window, so collisions are not merely
        // suppressed. Multiplying by 3 keeps odd and even alternating, so the button still changes
        // from frame to frame.
        frame(i * 3);
    }
    EXPECT_EQ(counter.allocations(), 0u);
    // The host's tally is separate from the counter above, and both must stand still over the 38
    // frames.
    EXPECT_EQ(hostAllocations(), host);
}
} // namespace
