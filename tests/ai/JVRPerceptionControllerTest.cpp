// The perception controller knows the setting's perceivable entities, refreshes their records over
// five frames, fills them through its filler, and refuses bad data and entities with a report.
#include "PerceptionTestSupport.h"
#include "ai/JVRMsg.h"
#include "core/math/ZKURandom.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUMessage.h"
#include "entity/ZKInstanceCappedEntityManager.h"
#include "logic/rules/ZKSendTargetedMessageActionFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

namespace
{
// The tests place their entities first and build the controller with perceive() last, so it starts
// with them known. Records are then reached by GUID through findKnownEntityInfo(), or by their
// place in getKnownRecords().
class JVRPerceptionControllerTest : public PerceptionTest
{
protected:
    // n perceivable toys (a flagged type) in a row in front of the animal.
    void toys(unsigned int n)
    {
        for (unsigned int i = 0; i < n; ++i)
        {
            // GUIDs count from 100 and places from z = 1, so no toy lies on the animal, and Toy1
            // is entity 101, which the walk test relies on.
            object(100 + i, ("Toy" + std::to_string(i)).c_str(), ePerceptionInfo_Toy,
                   ZKUVector3(0.0f, 0.0f, 1.0f + static_cast<float>(i)));
        }
    }
    // Copies the indexes into getKnownRecords() that the last update() refreshed, in order, so
    // they compare directly with a written list.
    static std::vector<unsigned int> refreshed(JVRPerceptionController const& controller)
    {
        auto const& last = controller.getLastRefreshed();
        return {last.begin(), last.end()};
    }
    // Sends the types as plain ints without checking them, so a test can pass ones outside the
    // range. The message type decides whether they are added or removed.
    void updateTypes(IZKEntity& animal, unsigned int type, std::initializer_list<int> types)
    {
        Vector const list = vector();
        for (int const t : types)
        {
            append(list, kPropertyType_int, t);
        }
        Map const map = newMap();
        map->setProperty(kPerceptionInfoTypeListToken, list, kAllocBucketGeneral);
        mBus.dispatchTargetedMessage(animal.getId(), ZKPropertyMapMessage(type, map));
    }
};

TEST_F(JVRPerceptionControllerTest, RefreshesFlaggedRecordsOverFiveFramesAndActiveOnesEveryFrame)
{
    // Each frame refreshes the record count divided by five, rounded down, and the fifth takes
    // what is left. Twelve records give 2, 2, 2, 2 and then 4; three give none for four frames and
    // all 3 in the last.
    struct Case
    {
        unsigned int records;
        std::vector<std::vector<unsigned int>> frames;
    };
    // New records are refreshed in their first frame whatever their turn; the table starts after it.
    for (Case const& c :
         {Case{12, {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9, 10, 11}}}, Case{3, {{}, {}, {}, {}, {0, 1, 2}}}})
    {
        SCOPED_TRACE(c.records);
        mManager.deleteAllEntities(true);
        IZKEntity& animal = perceiver();
        toys(c.records);
        auto const controller = perceive(animal);
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(controller->getKnownRecords().size(), c.records);
        // Five frames make one full round, so the first refresh of the new records is over and the
        // table below starts with the first frame of a round.
        for (unsigned int warm = 0; warm < 5; ++warm)
        {
            controller->update();
        }
        for (std::vector<unsigned int> const& expected : c.frames)
        {
            controller->update();
            EXPECT_EQ(refreshed(*controller), expected);
        }
        // A record held by the player is active: refreshed every frame.
        controller->getKnownRecords()[1]->heldByPlayer = true;
        controller->update();
        // This is the first frame of a round again. Among twelve records, number 1 is due anyway
        // and is listed once, not twice; among three nothing is due, so it is there only for being
        // active.
        EXPECT_EQ(refreshed(*controller),
                  (c.records == 12 ? std::vector<unsigned int>{0, 1} : std::vector<unsigned int>{1}));
    }
}

TEST_F(JVRPerceptionControllerTest, FillsDistancesSpeedReachabilityAndPreferences)
{
    IZKEntity& animal = perceiver();
    // The animal prefers toys that are red and round; a later set for toys replaces an earlier one.
    Vector const sets = vector();
    // Both sets are for toys, so the second takes the place of the first. The toy below has Blue,
    // Red and Round: Blue no longer counts, two of the later three keys match, and Soft is
    // missing.
    for (std::vector<char const*> const& keys : {std::vector<char const*>{"Blue"}, {"Red", "Round", "Soft"}})
    {
        Vector const list = vector();
        for (char const* key : keys)
        {
            append(list, kPropertyType_PropertyKey, ZKPropertyKey(ZKStringToken(key)));
        }
        Map const set = newMap();
        set->setProperty(kPerceptionInfoTypeToken, static_cast<int>(ePerceptionInfo_Toy),
                         kAllocBucketGeneral);
        set->setProperty(kPreferenceListToken, list, kAllocBucketGeneral);
        push(sets, set);
    }
    animal.setProperty(kPreferencesSetListToken, sets, kAllocBucketGeneral);
    IZKEntity& toy = object(10, "Toy", ePerceptionInfo_Toy, ZKUVector3(0.0f, 0.0f, 3.0f));
    for (char const* key : {"Blue", "Red", "Round"})
    {
        toy.setProperty(ZKPropertyKey(ZKStringToken(key)), true, kAllocBucketGeneral);
    }
    IZKEntity& bowl = object(11, "Bowl", ePerceptionInfo_Food, ZKUVector3(4.0f, 0.0f, 0.0f));
    auto const controller = perceive(animal);
    ASSERT_NE(controller, nullptr);
    ZKPerceptionInfo& record = *controller->findKnownEntityInfo(10);
    // The score is there before any update(), so it is worked out when the record is made.
    EXPECT_FLOAT_EQ(record.preferenceScore, 1.2f);
    controller->update();
    EXPECT_FLOAT_EQ(record.distanceSq, 9.0f);
    EXPECT_FLOAT_EQ(record.playerProxyDistanceSq, 999.9f) << "no player";
    // The animal looks along +z from the origin: the toy at z = 3 is straight ahead, cosine 1 and
    // squared distance 9, while the bowl on the x axis is at a right angle, cosine 0.
    EXPECT_FLOAT_EQ(record.inFrontCosine, 1.0f);
    EXPECT_NEAR(controller->findKnownEntityInfo(11)->inFrontCosine, 0.0f, 1e-6f);

    // Carried at a steady 2 units a second, the toy's speed halves its gap to 2 at each refresh.
    record.heldByPlayer = true;
    float expected = 0.0f;
    for (int frame = 0; frame < 4; ++frame)
    {
        toy.setWorldTranslation(toy.getWorldTranslation() + ZKUVector3(0.2f, 0.0f, 0.0f));
        controller->update();
        // From rest this runs 1, 1.5, 1.75, 1.875: closer to 2 each frame without reaching it.
        expected = 0.5f * (expected + 2.0f);
        EXPECT_NEAR(record.speed, expected, 1e-3f) << frame;
    }

    // Reachability is asked again after a move of 0.1 straight down, not after one along +x.
    record.heldByPlayer = false;
    ZKPerceptionInfo& food = *controller->findKnownEntityInfo(11);
    food.heldByPlayer = true;
    // A frame with the bowl active lets any outstanding question be asked before the count is
    // taken as the base for the comparisons.
    controller->update();
    int const asked = navigation.asked;
    bowl.setWorldTranslation(bowl.getWorldTranslation() + ZKUVector3(0.1f, 0.0f, 0.0f));
    controller->update();
    controller->update();
    EXPECT_EQ(navigation.asked, asked);
    bowl.setWorldTranslation(bowl.getWorldTranslation() + ZKUVector3(0.0f, -0.1f, 0.0f));
    controller->update();
    EXPECT_EQ(navigation.asked, asked + 1);
}

TEST_F(JVRPerceptionControllerTest, AttachableObjectsKnowWhoHoldsThem)
{
    IZKEntity& animal = perceiver();
    IZKEntity& other = object(20, "OtherAnimal", -1, ZKUVector3(5.0f, 0.0f, 0.0f));
    IZKEntity& toy = object(10, "Toy", ePerceptionInfo_Toy, ZKUVector3(0.0f, 0.0f, 1.0f));
    // Set before the controller is built, as the record's attachable flag is expected right after
    // it. The ball lacks the property and serves as the contrast.
    toy.setProperty(kAttachableToken, true, kAllocBucketGeneral);
    object(11, "Ball", ePerceptionInfo_Toy, ZKUVector3(0.0f, 0.0f, 2.0f));
    auto const controller = perceive(animal);
    ASSERT_NE(controller, nullptr);
    ZKPerceptionInfo& held = *controller->findKnownEntityInfo(10);
    ZKPerceptionInfo& unheld = *controller->findKnownEntityInfo(11);
    ASSERT_TRUE(held.attachable);
    ZKEntityHandle const self(&animal, &mManager);
    ZKEntityHandle const stranger(&other, &mManager);
    // The holder by GUID, and what the toy's record says after a full refresh of every record.
    struct Case
    {
        char const* what;
        ZKEntityHandle holder;
        bool attached;
        bool toMe;
        bool toOther;
    };
    // The third holder is a GUID with no entity behind it: the toy is still listed as held, but
    // both flags must be false, just as for a toy held by nothing.
    Case const cases[] = {
        {"in the animal's mouth", self, true, true, false},
        {"in another animal's mouth", stranger, true, false, true},
        {"held by an entity that has gone", ZKEntityHandle(99, &mManager), true, false, false},
        {"held by nothing", ZKEntityHandle(), false, false, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        attachments.holders.clear();
        if (c.attached)
        {
            attachments.holders[10] = c.holder;
            // Something that cannot be held is never asked about: its flags stay as they are.
            attachments.holders[11] = self;
        }
        for (unsigned int frame = 0; frame < JVRPerceptionController::kRefreshFrames; ++frame)
        {
            controller->update();
        }
        EXPECT_EQ(held.attachedToMe, c.toMe);
        EXPECT_EQ(held.attachedToAnotherAnimal, c.toOther);
        EXPECT_FALSE(unheld.attachedToMe);
    }
    // An object in the animal's mouth fills its slot 30 from the refresh after it is found there.
    attachments.holders[10] = self;
    // One frame more than a round: the refresh that finds the holder sets the flag, and the slot
    // is filled at the one after it.
    for (unsigned int frame = 0; frame <= JVRPerceptionController::kRefreshFrames; ++frame)
    {
        controller->update();
    }
    EXPECT_EQ(containerOf(animal).getPerceptionInfo(static_cast<ePerceptionInfoTypes>(30)), &held);
}

TEST_F(JVRPerceptionControllerTest, EachHidePointPeeksInADirectionOfItsOwn)
{
    IZKEntity& animal = perceiver();
    // Two hide points, each allowing its own directions through its object parameters.
    for (auto const& [guid, peeks] :
         {std::pair{10u, std::vector<ZKPropertyKey const*>{&kPeekRightToken, &kPeekUpToken}},
          {11u, std::vector<ZKPropertyKey const*>{&kPeekLeftToken}}})
    {
        // The allowed directions travel inside the type list element, not on the entity itself, so
        // each point can carry its own.
        Map const parameters = newMap();
        for (ZKPropertyKey const* peek : peeks)
        {
            parameters->setProperty(*peek, true, kAllocBucketGeneral);
        }
        Map const element = newMap();
        element->setProperty(kPerceptionInfoTypeToken, static_cast<int>(ePerceptionInfo_HidePoint),
                             kAllocBucketGeneral);
        element->setProperty(kObjectParametersToken, parameters, kAllocBucketGeneral);
        Vector const list = vector();
        push(list, element);
        ZKURefCountedPtr<ZKEntity> const point = build(guid, "HidePoint");
        point->setProperty(kPerceivableToken, true, kAllocBucketGeneral);
        point->setProperty(kPerceptionInfoTypeListToken, list, kAllocBucketGeneral);
        mManager.adopt(point);
        mManager.addEntityToWorld(*point);
    }
    std::set<eZKDirection> seen;
    for (unsigned int seed = 1; seed <= 8; ++seed)
    {
        // Seeding before the controller is built makes each choice repeatable; eight different
        // seeds give the first point the chance to show both directions.
        ZKURandom::setRandomSeed(seed);
        auto const controller = perceive(animal);
        ASSERT_NE(controller, nullptr);
        controller->update();
        eZKDirection const first = controller->findKnownEntityInfo(10)->peekDirection;
        // PeekUp is stored as kDirectionForward, so right and forward are the two outcomes for the
        // first point. The second point allows left alone and has no choice.
        EXPECT_TRUE(first == kDirectionRight || first == kDirectionForward) << first;
        EXPECT_EQ(controller->findKnownEntityInfo(11)->peekDirection, kDirectionLeft);
        seen.insert(first);
        // Chosen once: later refreshes keep it.
        for (int frame = 0; frame < 10; ++frame)
        {
            // Ten frames are two full rounds, so each point is refreshed again at least twice and
            // would show a new choice.
            controller->update();
        }
        EXPECT_EQ(controller->findKnownEntityInfo(10)->peekDirection, first);
    }
    EXPECT_EQ(seen.size(), 2u) << "both allowed directions come up";
}

TEST_F(JVRPerceptionControllerTest, DirtFallsAndWater)
{
    IZKEntity& animal = perceiver();
    IZKPropertyMap& table = tableOf(animal);
    table.setProperty(kFallingToken, false, kAllocBucketGeneral);
    table.setProperty(kInWaterToken, false, kAllocBucketGeneral);
    auto const controller = perceive(animal);
    ASSERT_NE(controller, nullptr);
    // "PctDirty" crossing 0.0055 either way sets the graph's "DirtLevel"; a clean start sets nothing.
    using Set = std::vector<std::pair<std::string, int>>;
    // The limit itself still counts as clean. After that, 0.01 sets the level to 1 once, though
    // two frames see it, and 0 sets it back; graph->ints keeps each setting in order, so a repeat
    // would show.
    animal.setProperty(kPctDirtyToken, 0.0055f, kAllocBucketGeneral);
    controller->update();
    EXPECT_EQ(graph->ints, Set{});
    animal.setProperty(kPctDirtyToken, 0.01f, kAllocBucketGeneral);
    controller->update();
    controller->update();
    animal.setProperty(kPctDirtyToken, 0.0f, kAllocBucketGeneral);
    controller->update();
    EXPECT_EQ(graph->ints, (Set{{"DirtLevel", 1}, {"DirtLevel", 0}}));

    // A drop of exactly the threshold (1.0) is no fall; a deeper one is, once.
    int falls = 0;
    struct FallCounter final : ZKUListener
    {
        FallCounter(IZKUMessageHandler& bus, int& count) : ZKUListener(bus), mCount(count) {}
        void processMessage(ZKUMessage const&) override { ++mCount; }
        int& mCount;
    } counter(mBus, falls);
    mBus.subscribeToTargetedMessage(animal.getId(), ZKAMsg::AttentionEventGenerated, &counter);
    animal.setWorldTranslation(ZKUVector3(0.0f, 2.0f, 0.0f));
    // Marks the present height, 2.0, as the start of the fall, so it has to come after the animal
    // is raised and before it drops. At height 1.0 the drop is just the threshold; at 0.9 it is
    // 1.1 and counts.
    controller->startFall();
    animal.setWorldTranslation(ZKUVector3(0.0f, 1.0f, 0.0f));
    controller->update();
    EXPECT_EQ(falls, 0);
    EXPECT_FALSE(table.getBool(kFallingToken, false));
    animal.setWorldTranslation(ZKUVector3(0.0f, 0.9f, 0.0f));
    // Two frames below the threshold give one event: the first sets the falling flag, and the
    // second sends nothing more.
    controller->update();
    controller->update();
    EXPECT_EQ(falls, 1);
    EXPECT_TRUE(table.getBool(kFallingToken, false));

    // In water, "cleanAmountWhileInWater" -3 adds 3 dirt every 2 seconds.
    std::vector<int> added;
    struct DirtCounter final : ZKUListener
    {
        DirtCounter(IZKUMessageHandler& bus, std::vector<int>& seen) : ZKUListener(bus), mSeen(seen) {}
        void processMessage(ZKUMessage const& message) override
        {
            // The cast relies on the one subscribed message, AddToEntityDirtLevel, carrying an
            // int; subscribing this listener to another kind would break it.
            mSeen.push_back(static_cast<ZKUIntMessage const&>(message).getValue());
        }
        std::vector<int>& mSeen;
    } dirt(mBus, added);
    mBus.subscribeToTargetedMessage(animal.getId(), ZKAMsg::AddToEntityDirtLevel, &dirt);
    table.setProperty(kcleanAmountWhileInWaterToken, -3, kAllocBucketGeneral);
    // A second controller, built once the amount is in the table; the first gets no more updates.
    // Forty frames of 0.1 s are 4 seconds, so two doses of 3 arrive, with the sign turned round
    // from -3.
    auto const wet = perceive(animal);
    table.setProperty(kInWaterToken, true, kAllocBucketGeneral);
    for (int frame = 0; frame < 40; ++frame)
    {
        wet->update();
    }
    EXPECT_EQ(added, (std::vector<int>{3, 3}));
}

TEST_F(JVRPerceptionControllerTest, UpdateTypesFromMessagesAndBadTypesAreReportedAndIgnored)
{
    IZKEntity& animal = perceiver();
    // Type 40 is the only one this entity is given, so it gets no record at all.
    IZKEntity& odd = object(10, "Odd", 40);
    // A list element of type 32 is not perceived; its sibling of a good type is.
    ZKURefCountedPtr<ZKEntity> const listed = build(11, "Listed");
    Vector const list = vector();
    for (int const type : {32, static_cast<int>(ePerceptionInfo_DrinkPoint)})
    {
        Map const element = newMap();
        element->setProperty(kPerceptionInfoTypeToken, type, kAllocBucketGeneral);
        push(list, element);
    }
    listed->setProperty(kPerceivableToken, true, kAllocBucketGeneral);
    listed->setProperty(kPerceptionInfoTypeListToken, list, kAllocBucketGeneral);
    mManager.adopt(listed);
    mManager.addEntityToWorld(*listed);
    // Interest type 9 is ignored; 3 counts.
    IZKEntity& bowl = object(12, "Bowl", ePerceptionInfo_Food);
    Vector const interests = vector();
    // The bad interest comes first, so a loop that stopped at it would never reach 3.
    for (int const type : {9, 3})
    {
        Map const element = newMap();
        element->setProperty(kInterestTypeToken, type, kAllocBucketGeneral);
        element->setProperty(kInterestValueToken, true, kAllocBucketGeneral);
        push(interests, element);
    }
    bowl.setProperty(kInterestVectorToken, interests, kAllocBucketGeneral);
    (void)odd;
    mErrors.reports.clear();
    auto const controller = perceive(animal);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->findKnownEntityInfo(10), nullptr);
    // Two records: the drink point from the list, whose bad sibling did not cost it its place, and
    // the bowl.
    ASSERT_EQ(controller->getKnownRecords().size(), 2u);
    EXPECT_EQ(controller->getKnownRecords()[0]->type, ePerceptionInfo_DrinkPoint);
    EXPECT_TRUE(controller->findKnownEntityInfo(12)->interests[3]);
    EXPECT_EQ(errors().size(), 3u) << "one report each for 40, 32 and interest 9";

    // The update flags: 2, 3, 6, 9, 10, 22, 23, 29 by default; messages set and clear others, and a
    // type outside 0-31 is reported and changes nothing.
    auto flagged = [&]
    {
        std::vector<int> on;
        // Reads the flags anew at each call, so the same lambda serves before and after the
        // messages. It walks all 32 types, so a flag set by mistake shows as well.
        for (int i = 0; i < 32; ++i)
        {
            if (controller->getUpdateFlags()[static_cast<unsigned int>(i)])
            {
                on.push_back(i);
            }
        }
        return on;
    };
    EXPECT_EQ(flagged(), (std::vector<int>{2, 3, 6, 9, 10, 22, 23, 29}));
    mErrors.reports.clear();
    // Good and bad types share one message: 15 and 16 still take effect, while 32 and -1 give one
    // report each and nothing else.
    updateTypes(animal, JVRMsg::AddPerceptionInfoUpdateTypes, {15, 16, 32, -1});
    updateTypes(animal, JVRMsg::RemovePerceptionInfoUpdateTypes, {2});
    EXPECT_EQ(flagged(), (std::vector<int>{3, 6, 9, 10, 15, 16, 22, 23, 29}));
    EXPECT_EQ(mErrors.reports.size(), 2u);
}

TEST_F(JVRPerceptionControllerTest, TheIdleStatesMessageSendingActionFlagsDrinkAndSleepPlaces)
{
    // The sample animal's idle state sends this on entering; its states do not run yet, so the test
    // runs the same action, built by the real factory from the same description.
    IZKEntity& animal = perceiver();
    auto const controller = perceive(animal);
    ASSERT_NE(controller, nullptr);
    Vector const types = vector();
    for (ePerceptionInfoTypes const type : {ePerceptionInfo_DrinkPoint, ePerceptionInfo_SleepPoint})
    {
        // Here the elements have the perception type's own property type, where updateTypes()
        // sends ints; the controller has to take both.
        append(types, kPropertyType_ePerceptionInfoType, type);
    }
    Map const payload = newMap();
    payload->setProperty(kPerceptionInfoTypeListToken, types, kAllocBucketGeneral);
    Map const message = newMap();
    message->setProperty(ktypeToken, ZKStringToken("AddPerceptionInfoUpdateTypes"), kAllocBucketGeneral);
    message->setProperty(kvalToken, payload, kAllocBucketGeneral);
    Map const description = newMap();
    description->setProperty(kPropMapToken, message, kAllocBucketGeneral);
    description->setProperty(kTransientEntityHandleToken, ZKEntityHandle(&animal, &mManager),
                             kAllocBucketGeneral);
    ZKSendTargetedMessageActionFactory factory(mBus, *ZKUMessageFactory::getMessageFactory());
    std::unique_ptr<IZKAction> const action(factory.create(description));
    ASSERT_NE(action, nullptr);
    // The drink flag is off beforehand, so finding it on after execute() shows the action's work.
    EXPECT_FALSE(controller->getUpdateFlags()[ePerceptionInfo_DrinkPoint]);
    action->execute();
    EXPECT_TRUE(controller->getUpdateFlags()[ePerceptionInfo_DrinkPoint]);
    EXPECT_TRUE(controller->getUpdateFlags()[ePerceptionInfo_SleepPoint]);
    EXPECT_TRUE(errors().empty());
}

TEST_F(JVRPerceptionControllerTest, RemovedEntitiesLeaveNoStalePointers)
{
    IZKEntity& animal = perceiver();
    IZKEntity& player = object(10, "Player", ePerceptionInfo_Player);
    IZKEntity& bowl = object(11, "Bowl", ePerceptionInfo_Food);
    auto const controller = perceive(animal);
    ASSERT_NE(controller, nullptr);
    ZKPerceptionInfoContainer& container = containerOf(animal);
    ASSERT_NE(controller->getPlayerRecord(), nullptr);
    EXPECT_EQ(container.getPerceptionInfo(ePerceptionInfo_Player), controller->getPlayerRecord());
    ZKPerceptionInfo* const food = controller->findKnownEntityInfo(11);
    // Interest is set by hand and the model is given four frames to pick the bowl; without a best
    // record beforehand, the check for null after the removal would prove nothing.
    food->interests[ePerceptionInfo_Food] = true;
    for (int frame = 0; frame < 4; ++frame)
    {
        controller->update();
    }
    ASSERT_EQ(controller->getAttentionModel()->getBestRecord(ePerceptionInfo_Food), food);
    mManager.removeEntityFromWorld(player);
    mManager.removeEntityFromWorld(bowl);
    // No update() has run since the removal: the player record, the slots and the best record must
    // be cleared by the removal itself, not at the next frame.
    EXPECT_EQ(controller->getPlayerRecord(), nullptr);
    EXPECT_EQ(container.getPerceptionInfo(ePerceptionInfo_Player), nullptr);
    EXPECT_EQ(container.getPerceptionInfo(ePerceptionInfo_Food), nullptr);
    EXPECT_EQ(controller->getAttentionModel()->getBestRecord(ePerceptionInfo_Food), nullptr);
    mBus.dispatchTargetedMessage(animal.getId(), ZKUBoolMessage(JVRMsg::TopNeedIsCritical, false));
    controller->update();
    EXPECT_TRUE(controller->getKnownRecords().empty());
}

TEST_F(JVRPerceptionControllerTest, AnEntityLeavingWhileRecordsAreWalkedIsRemovedAfterTheWalk)
{
    IZKEntity& animal = perceiver();
    toys(3);
    auto const controller = perceive(animal);
    ASSERT_NE(controller, nullptr);
    // The first reachability question of the walk takes the next toy out of the world.
    IZKEntity& second = *mManager.getEntityByGUID(101);
    navigation.onAsk = [&]
    {
        navigation.onAsk = nullptr;
        mManager.removeEntityFromWorld(second);
    };
    controller->update();
    // The walk was still going when 101 left, yet its record is gone when update() returns, so the
    // removal waits for the end of the walk and not for the next frame.
    EXPECT_EQ(controller->getKnownRecords().size(), 2u);
    EXPECT_EQ(controller->findKnownEntityInfo(101), nullptr);
}

TEST_F(JVRPerceptionControllerTest, PlacesTheLocationProxiesAndHoldsTheCameraEveryFrame)
{
    // With nothing barred, the three location proxies count as known records, so three are
    // expected with no object placed. The other tests count only their own objects, because the
    // proxies are barred there.
    entities.unperceivable.clear();
    IZKEntity& animal = perceiver();
    auto const controller = perceive(animal);
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->getKnownRecords().size(), 3u);
    std::vector<std::string> names;
    for (unsigned int i = 0; i < 3; ++i)
    {
        // Asked before any update(), so the proxies are found when the controller is built. The
        // assertion comes first because the next line goes through the pointer.
        ASSERT_NE(controller->getProxyRecord(i), nullptr);
        names.emplace_back(controller->getProxyRecord(i)->object.getConst()->getName().getStr().c_str());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"PointOfInterestProxy", "LocomotionStartPointProxy",
                                               "ActiveCameraProxy"}));
    ZKPerceptionInfoContainer& container = containerOf(animal);
    for (int frame = 0; frame < 3; ++frame)
    {
        // Emptying the slot by hand before each frame shows that update() fills it every time,
        // rather than once.
        container.setPerceptionInfo(ePerceptionInfo_Camera, nullptr);
        controller->update();
        EXPECT_EQ(container.getPerceptionInfo(ePerceptionInfo_Camera), controller->getProxyRecord(2))
            << frame;
    }
    EXPECT_TRUE(errors().empty());

    // A camera proxy that is not perceivable has no record: the slot stays empty.
    entities.unperceivable = {"ActiveCameraProxy"};
    auto const blind = perceive(animal);
    EXPECT_EQ(blind->getProxyRecord(2), nullptr);
    blind->update();
    EXPECT_EQ(container.getPerceptionInfo(ePerceptionInfo_Camera), nullptr);
}

TEST_F(JVRPerceptionControllerTest, RefusesAnimalsWithoutGraphAndCapsDroppingsFromTheirFile)
{
    IZKEntity& animal = perceiver(false);
    // Without the graph no controller is made: the result is null, and one report names the animal
    // and the component it lacks.
    EXPECT_EQ(perceive(animal), nullptr);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0], "AI Perceiver: no perception without \"BehaviorComponent\"");
    EXPECT_EQ(factory().getMaxDrops(), 2);

    // First no file, then a file without the value: both must give a cap of 0 and a single report,
    // where the default resources gave 2.
    for (bool const present : {false, true})
    {
        mErrors.reports.clear();
        resources.poop = present ? newMap() : nullptr;
        JVRPerceptionControllerFactory const missing(
            mBus, JVRPerceptionControllerFactory::Services{clock, setting, resources, interactions,
                                                           navigation, mGUIDs, points, mErrors, &reports});
        EXPECT_EQ(missing.getMaxDrops(), 0);
        EXPECT_EQ(mErrors.reports.size(), 1u) << present;
    }
}
} // namespace
