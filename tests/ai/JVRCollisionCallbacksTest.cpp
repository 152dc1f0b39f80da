/*
 * Checks the path of a collision from the animal's physics component to the reactions of its
 * behaviour graph. A callback manager registers with that component while it holds at least one
 * message type, and broadcasts a collision once under each type held. Actions built from a
 * description add and remove types on whichever manager the animal currently names. The event
 * sender and the angle setter listen on the bus for one such type and write an event or a float to
 * the graph. The tests share one animal, one ball and two message types, and feed collisions in
 * either at the physics component or straight on the bus.
 */
#include "InnerStateTestSupport.h"
#include "ai/JVRCollisionCallbackManager.h"
#include "ai/JVRCollisionMessageActionFactory.h"
#include "ai/JVRCollisionReactionBehaviorEventSender.h"
#include "ai/JVRCollisionReactionBlendSpaceAngleSetter.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgCollision.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "physics/IZKPhysicsComponent.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The types a listener heard, in order.
class CollisionTypeLog : public ZKUListener
{
public:
    CollisionTypeLog(IZKUMessageHandler& bus, std::initializer_list<unsigned int> types) : ZKUListener(bus)
    {
        for (unsigned int const type : types)
        {
            bus.subscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        heard.push_back(message.getTypeId());
        // The cast is unchecked, so only collision messages may be sent under the subscribed types
        // while this log listens.
        secondParty.push_back(static_cast<ZKUMsgCollision const&>(message).getSecondParty().mEntity.getGUID());
    }
    std::vector<unsigned int> heard;
    std::vector<unsigned int> secondParty;
};

class CollisionCallbacksTest : public AITest
{
protected:
    static constexpr unsigned int kAnimal = 7;
    static constexpr unsigned int kBall = 8;

    CollisionCallbacksTest()
    {
        // The types are registered by name and their ids looked up afterwards. The broadcast test
        // relies on mLow being the smaller of the two.
        registerTypes(30000, {"CollisionTestLow", "CollisionTestHigh"});
        mLow = typeId("CollisionTestLow");
        mHigh = typeId("CollisionTestHigh");
    }

    IZKPhysicsComponent& physicsOfAnimal() { return *IZKPhysicsComponent::of(mAnimal); }

    // The parties are given by GUID and not by entity, so a test can also name one that does not
    // exist, such as 99.
    ZKUMsgCollision hit(unsigned int type, unsigned int first, unsigned int second)
    {
        ZKUMsgCollision message(type);
        message.getFirstParty().mEntity = ZKEntityHandle(first, &mManager);
        message.getSecondParty().mEntity = ZKEntityHandle(second, &mManager);
        return message;
    }
    // The key differs by listener: the event sender reads its name under kEventNameToken, the
    // angle setter under kVariableToSetToken.
    Map reactionDescription(ZKPropertyKey const& nameKey, char const* name, unsigned int type)
    {
        Map map = newMap();
        map->setProperty(nameKey, ZKStringToken(name), kAllocBucketGeneral);
        map->setProperty(kMessageTypeIdToken, type, kAllocBucketGeneral);
        return map;
    }

    // Members are initialised in the order of their declaration, and the animal is built with this
    // graph, so mGraph has to stay above mAnimal.
    InnerStateGraph* mGraph = new InnerStateGraph;
    IZKEntity& mAnimal = animal(kAnimal, "Animal", newMap(), mGraph);
    IZKEntity& mBall = spawn(kBall, "Ball");
    unsigned int mLow = 0;
    unsigned int mHigh = 0;
};
} // namespace

TEST_F(CollisionCallbacksTest, TheManagerCountsItsTypesAndHoldsItsRegistrationWhileAnyIsHeld)
{
    auto manager = std::make_unique<JVRCollisionCallbackManager>(mBus, 1, ZKEntityHandle(&mAnimal, &mManager));
    // It starts with the object collisions once, registered and named on the animal.
    EXPECT_EQ(manager->getCount(ZKUMsg::ObjectCollision), 1);
    EXPECT_TRUE(physicsOfAnimal().hasCollisionCallback(manager.get()));
    EXPECT_EQ(JVRCollisionCallbackManager::of(mAnimal), manager.get());

    // Types are counted, not just noted: with the object collision from the start, two adds make a
    // total of 1 + 2 = 3.
    manager->addCallback(mLow);
    manager->addCallback(mLow);
    manager->removeCallback(mHigh);
    EXPECT_EQ(manager->getCount(mLow), 2);
    EXPECT_EQ(manager->getTotal(), 3u) << "removing a type never added changes nothing";
    manager->removeCallback(mLow);
    EXPECT_EQ(manager->getCount(mLow), 1) << "two adds need two removes";
    manager->removeCallback(mLow);
    EXPECT_TRUE(physicsOfAnimal().hasCollisionCallback(manager.get())) << "registered while a type is held";
    // The count the manager started with must be removed like any other before the total reaches 0
    // and the registration ends.
    manager->removeCallback(ZKUMsg::ObjectCollision);
    EXPECT_EQ(manager->getTotal(), 0u);
    EXPECT_FALSE(physicsOfAnimal().hasCollisionCallback(manager.get())) << "unregistered at 0";
    manager->addCallback(mHigh);
    EXPECT_TRUE(physicsOfAnimal().hasCollisionCallback(manager.get())) << "registered again";

    // Going away, it leaves the physics component and the animal's entry.
    JVRCollisionCallbackManager const* const gone = manager.get();
    manager.reset();
    EXPECT_FALSE(physicsOfAnimal().hasCollisionCallback(gone));
    EXPECT_EQ(JVRCollisionCallbackManager::of(mAnimal), nullptr);
}

TEST_F(CollisionCallbacksTest, AManagerGoingAwayLeavesTheEntryOfItsSuccessor)
{
    auto first = std::make_unique<JVRCollisionCallbackManager>(mBus, 1, ZKEntityHandle(&mAnimal, &mManager));
    // The second manager takes over the animal's entry while the first still exists. The first may
    // clear that entry only if it still names itself, or the animal would be left without a
    // manager here.
    JVRCollisionCallbackManager second(mBus, 2, ZKEntityHandle(&mAnimal, &mManager));
    first.reset();
    EXPECT_EQ(JVRCollisionCallbackManager::of(mAnimal), &second);
    EXPECT_TRUE(physicsOfAnimal().hasCollisionCallback(&second));
}

TEST_F(CollisionCallbacksTest, ACollisionOfTheAnimalIsBroadcastUnderEachTypeInAscendingOrder)
{
    JVRCollisionCallbackManager manager(mBus, 1, ZKEntityHandle(&mAnimal, &mManager));
    // The higher type is added first and twice, so neither the order of adding nor the count can
    // produce the expected result by chance.
    manager.addCallback(mHigh);
    manager.addCallback(mLow);
    manager.addCallback(mHigh);
    CollisionTypeLog log(mBus, {ZKUMsg::ObjectCollision, mLow, mHigh});
    // The collision arrives as CollisionDetected and is handed to the component directly. The
    // listener hears it under the manager's types.
    physicsOfAnimal().handleCollision(hit(ZKUMsg::CollisionDetected, kBall, kAnimal));
    // The expected list is in ascending order only if this holds, so it is checked before the
    // comparison.
    ASSERT_LT(ZKUMsg::ObjectCollision, mLow);
    EXPECT_EQ(log.heard, (std::vector<unsigned int>{ZKUMsg::ObjectCollision, mLow, mHigh}))
        << "once per type, whatever its count";
    // The parties pass through unswapped: the animal was second in the collision and is second in
    // all three broadcasts.
    EXPECT_EQ(log.secondParty, (std::vector<unsigned int>(3, kAnimal)));
}

TEST_F(CollisionCallbacksTest, TheCollisionActionsReachTheManagerTheAnimalNames)
{
    // The flag chooses what the actions do: true makes them add the type, false remove it.
    JVRCollisionMessageActionFactory adds(true);
    JVRCollisionMessageActionFactory removes(false);
    Map description = newMap();
    description->setProperty(kMessageTypeIdToken, mLow, kAllocBucketGeneral);
    ZKComparisonDescription::writeEntity(*description, ZKEntityHandle(&mAnimal, &mManager));
    std::unique_ptr<IZKAction> const add(adds.create(description));
    std::unique_ptr<IZKAction> const remove(removes.create(description));
    // No manager exists yet, so this add has nowhere to go and must not be remembered for later.
    add->execute();
    {
        JVRCollisionCallbackManager manager(mBus, 1, ZKEntityHandle(&mAnimal, &mManager));
        add->execute();
        add->execute();
        remove->execute();
        // Two adds less one remove leave 1. It would be 2 if the add made before the manager
        // existed had been kept.
        EXPECT_EQ(manager.getCount(mLow), 1) << "the first add, before the manager stood, did nothing";
    }
    // The manager ended with the block above. The actions find it through the animal each time
    // they run, so the same two objects now find none.
    add->execute();
    remove->execute();
    EXPECT_TRUE(mErrors.reports.empty()) << "a manager gone is no manager, not a dangling one";
}

TEST_F(CollisionCallbacksTest, TheEventSenderReactsToCollisionsOfItsAnimalOnly)
{
    JVRCollisionReactionBehaviorEventSender const sender(mBus, 1, ZKEntityHandle(&mAnimal, &mManager),
                                                         reactionDescription(kEventNameToken, "Bumped", mLow));
    // Only this first message matches. The next has the animal as first party instead of second,
    // and the third is of a type the sender was not given.
    mBus.dispatchMessage(hit(mLow, kBall, kAnimal));
    mBus.dispatchMessage(hit(mLow, kAnimal, kBall));
    mBus.dispatchMessage(hit(mHigh, kBall, kAnimal));
    // Data chose the type: a message of it that is no collision is not read as one.
    mBus.dispatchMessage(ZKUMessage(mLow));
    EXPECT_EQ(mGraph->events, std::vector<std::string>{"Bumped"});
}

TEST_F(CollisionCallbacksTest, TheAngleSetterTellsAHitFromAheadFromOneFromTheSideOrBehind)
{
    JVRCollisionReactionBlendSpaceAngleSetter const setter(mBus, 1, ZKEntityHandle(&mAnimal, &mManager),
                                                           reactionDescription(kVariableToSetToken, "HitFront", mLow));
    // The value is 1 for a hit from ahead and 0 for any other direction.
    struct Case
    {
        ZKUVector3 ball;
        float value;
    };
    // The animal stands at the origin facing +z.
    for (Case const& c : {Case{{0.0f, 0.0f, 2.0f}, 1.0f}, Case{{0.0f, 0.0f, -2.0f}, 0.0f},
                          Case{{2.0f, 0.0f, 0.0f}, 0.0f}, Case{{1.0f, 0.0f, 2.0f}, 1.0f},
                          Case{{-2.0f, 0.0f, -1.0f}, 0.0f}})
    {
        // The direction comes from where the ball stands when the message is sent, so the ball is
        // moved first. At (1, 0, 2) it is about 27 degrees off the animal's facing and still
        // counts as ahead. At (2, 0, 0) it is 90 degrees off and does not.
        ZKUTransform at;
        at.setTranslation(c.ball);
        mBall.setWorldTransform(at, false);
        // The value of the previous case is dropped so that it cannot answer for this one.
        mGraph->floats.erase("HitFront");
        mBus.dispatchMessage(hit(mLow, kBall, kAnimal));
        EXPECT_EQ(mGraph->floats["HitFront"], c.value) << c.ball.x << " " << c.ball.z;
    }
    mGraph->floats.clear();
    mBus.dispatchMessage(ZKUMessage(mLow));
    // No entity was spawned under 99, so there is no position to take a direction from and the
    // variable stays unset.
    mBus.dispatchMessage(hit(mLow, 99, kAnimal));
    EXPECT_TRUE(mGraph->floats.empty()) << "no collision, or a party that does not exist: nothing";
}
