/*
 * Tests the operators that are run on entities: tests that accept or reject, lists that combine
 * them, and operators that send messages, collide with a ray, filter picks or queue deletions. The
 * boolean an operator returns decides whether a group search keeps the entity. Some are called
 * directly, others through a group, the manager or a bus message, as they would be in use. Fake
 * physics components decide which entities a ray hits.
 */
#include "entity/EntityTestSupport.h"

#include "entity/ZKEntityMatchesBooleanFlagRayPickOperator.h"
#include "entity/ZKEntityMgrOperateOnEntitiesHandler.h"
#include "entity/ZKEntityOperatorList.h"
#include "entity/ZKEntityPropMessageSender.h"
#include "entity/ZKEntityPropertyMatchesOperator.h"
#include "entity/ZKEntityRayCollideOperator.h"
#include "entity/ZKEntityWithPropertyOperator.h"
#include "entity/ZKIsAnimalOperator.h"
#include "logic/IZKPropertyMapOperator.h"
#include "physics/ZKRayPickOutput.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class Counting : public IZKEntityOperator
{
public:
    // The answer is fixed by the test, and the call count shows whether the operator was asked at
    // all.
    explicit Counting(bool answer) : mAnswer(answer) {}
    bool operateOnEnt(IZKEntity&) override
    {
        ++calls;
        return mAnswer;
    }
    int calls = 0;

private:
    bool mAnswer;
};

class ZKEntityOperatorTest : public EntityTest
{
protected:
    ZKURefCountedPtr<ZKEntity> mEntity = build(1, "A");
};

TEST_F(ZKEntityOperatorTest, AListAppliesEveryMember)
{
    ZKURefCountedPtr<Counting> const yes(new Counting(true));
    ZKURefCountedPtr<Counting> const no(new Counting(false));
    ZKEntityOperatorList list;
    // An empty list accepts nothing.
    EXPECT_FALSE(list.operateOnEnt(*mEntity));
    list.addOperator(yes);
    list.addOperator(no);
    // One accepting member is enough for the list to accept. The rejecting member comes second, so
    // its call count shows that it ran although the answer was already settled.
    EXPECT_TRUE(list.operateOnEnt(*mEntity));
    EXPECT_EQ(no->calls, 1) << "no early exit";
    ZKEntityOperatorList noes;
    noes.addOperator(no);
    EXPECT_FALSE(noes.operateOnEnt(*mEntity));
}

TEST_F(ZKEntityOperatorTest, PropertyTestsRejectAnEntityWithoutTheKey)
{
    ZKIsAnimalOperator isAnimal;
    ZKEntityWithPropertyOperator hasFlag(kAnimalFlagToken);
    EXPECT_FALSE(isAnimal.operateOnEnt(*mEntity));
    EXPECT_FALSE(hasFlag.operateOnEnt(*mEntity));
    // Present but false separates the two operators: one reads the value, the other just asks
    // whether the key exists.
    mEntity->setProperty(kAnimalFlagToken, false, kAllocBucketGeneral);
    EXPECT_FALSE(isAnimal.operateOnEnt(*mEntity));
    EXPECT_TRUE(hasFlag.operateOnEnt(*mEntity));
    mEntity->setProperty(kAnimalFlagToken, true, kAllocBucketGeneral);
    EXPECT_TRUE(isAnimal.operateOnEnt(*mEntity));

    ZKPropertyValue* const one = makeValue(1u);
    // Taken by reference, the value stays the caller's, which is why the test deletes it at the
    // end. The overload below takes a pointer to a new value and becomes its owner.
    ZKEntityPropertyMatchesOperator borrowing(kGUIDToken, *one);
    ZKEntityPropertyMatchesOperator owning(kGUIDToken, makeValue(2u));
    // The entity was built with GUID 1, so it matches the first value and not the second.
    EXPECT_TRUE(borrowing.operateOnEnt(*mEntity));
    EXPECT_FALSE(owning.operateOnEnt(*mEntity));
    delete one;
}

TEST_F(ZKEntityOperatorTest, TheMessageSenderFillsTheKeysTheEntityHolds)
{
    registerTypes(90000, {"Poke"});
    LifeCycleLog ignored(mBus);
    struct Catcher : ZKUListener
    {
        using ZKUListener::ZKUListener;
        void processMessage(ZKUMessage const& message) override
        {
            // The cast is valid because this listener is subscribed to "Poke" alone, and each
            // "Poke" sent here is a property map message.
            payloads.push_back(static_cast<ZKPropertyMapMessage const&>(message).getVal());
        }
        std::vector<ZKURefCountedPtr<IZKPropertyMap>> payloads;
    } catcher(mBus);
    mBus.subscribeToMessage(typeId("Poke"), &catcher);

    ZKEntityPropMessageSender sender(mBus);
    // Without a message to send the operator reports false and nothing reaches the bus.
    EXPECT_FALSE(sender.operateOnEnt(*mEntity)) << "no template";
    EXPECT_TRUE(catcher.payloads.empty());

    ZKURefCountedPtr<IZKPropertyMap> const payload = newMap();
    payload->setProperty(kYawToken, 1.5f, kAllocBucketGeneral);
    payload->setProperty(kNameToken, ZKStringToken("Template"), kAllocBucketGeneral);
    sender.setMessageToSend(new ZKPropertyMapMessage(typeId("Poke"), newMap()));
    // Replaces the message set just above. The yaw found in the payload below shows that the later
    // one is sent.
    sender.setMessageToSend(new ZKPropertyMapMessage(typeId("Poke"), payload));
    // The entity holds no position, so this key is left out of the message rather than sent empty.
    // The name exists in both places, and the entity's "A" replaces "Template".
    sender.addKeyToFill(kPositionToken);
    sender.addKeyToFill(kNameToken);
    EXPECT_TRUE(sender.operateOnEnt(*mEntity));
    ASSERT_EQ(catcher.payloads.size(), 1u);
    IZKPropertyMap const& sent = *catcher.payloads[0];
    EXPECT_EQ(sent.getFloat(kYawToken), 1.5f);
    EXPECT_EQ(sent.getStringToken(kNameToken), ZKStringToken("A"));
    EXPECT_EQ(sent[kPositionToken].getBaseValue(), nullptr);
    // The sender fills a copy. Writing into the template would carry one entity's values over to
    // the message for the next.
    EXPECT_EQ(payload->getStringToken(kNameToken), ZKStringToken("Template")) << "the template is untouched";
    EXPECT_EQ(sender.getOperatorType(), kPropertyType_EntPropMessageSender);
}

TEST_F(ZKEntityOperatorTest, TheRayColliderRecordsHitsAndHonoursItsLimits)
{
    ZKEntityVectorGroup group(mBus);
    std::vector<ZKURefCountedPtr<ZKEntity>> entities{build(1), build(2), build(3), build(4)};
    for (unsigned int i = 0; i < entities.size(); ++i)
    {
        // Puts the entities at x = 0, 3, 6 and 9 with y = 4. The fake reports a hit for each but
        // the second, whatever the geometry says.
        entities[i]->setWorldTranslation({static_cast<float>(i) * 3, 4, 0});
        physicsOf(*entities[i]).hit = i != 1;
        group.addEntityToGroup(entities[i].get());
    }
    ZKULineSegment const segment({0, 0, 0}, {10, 0, 0});

    ZKEntityRayCollideOperator every(segment, 10);
    // The fourth entity would count as a hit, so its absence from the result is due to the ignore
    // list.
    every.addEntityToIgnore(entities[3].get());
    IZKEntityGroup::EntityList hits;
    group.findMatchingEntities(every, hits);
    EXPECT_EQ(hits, (IZKEntityGroup::EntityList{entities[0].get(), entities[2].get()}));
    EXPECT_EQ(every.getHitEntity(), entities[2].get()) << "the last hit";
    // Measured from the start of the segment to the position of the hit entity: from (0, 0, 0) to
    // (6, 4, 0) is the root of 36 + 16, about 7.21.
    EXPECT_FLOAT_EQ(every.getHitDistance(), std::sqrt(36.0f + 16.0f));
    EXPECT_EQ(physicsOf(*entities[0]).lastLayer, kCollisionLayerAll);

    ZKEntityRayCollideOperator first(segment, 10);
    // The group still offers every entity, so the operator itself has to turn down those that come
    // after its first hit.
    first.setFirstHitOnly(true);
    hits.clear();
    group.findMatchingEntities(first, hits);
    EXPECT_EQ(hits, (IZKEntityGroup::EntityList{entities[0].get()}));

    Counting reject(false);
    ZKEntityRayCollideOperator filtered(segment, 10);
    // The fake physics would report a hit for this entity, so the rejection comes from the filter.
    filtered.addFilter(&reject);
    EXPECT_FALSE(filtered.operateOnEnt(*entities[0]));
    // The key is present but holds a null pointer, so the operator must check the component and
    // not just the key.
    mEntity->setProperty(kPhysicsComponentToken, ZKURefCountedPtr<IZKPhysicsComponent>(),
                         kAllocBucketGeneral);
    EXPECT_FALSE(every.operateOnEnt(*mEntity)) << "no physics component";
}

TEST_F(ZKEntityOperatorTest, TheBooleanFlagPickFilterNeedsTheWantedValue)
{
    IZKEntity& flagged = spawn(5);
    flagged.setProperty(kAttachedToken, false, kAllocBucketGeneral);
    IZKEntity& bare = spawn(6);
    // Makes sure the key is missing. A filter that wants false must not take an absent flag for a
    // false one.
    bare.removeProperty(kAttachedToken);
    ZKEntityMatchesBooleanFlagRayPickOperator const wantsFalse(kAttachedToken, false);
    auto pick = [&](unsigned int guid)
    {
        ZKRayPickOutput output;
        output.entity = ZKEntityHandle(guid, &mManager);
        return output;
    };
    EXPECT_TRUE(wantsFalse(pick(5)));
    EXPECT_FALSE(wantsFalse(pick(6)));
    // No entity has GUID 99, so the handle in the pick resolves to nothing and the pick is
    // rejected.
    EXPECT_FALSE(wantsFalse(pick(99)));
}

class Stamp : public IZKPropertyMapOperator
{
public:
    void operate(IZKPropertyMap& map) override { map.setProperty(kYawToken, 2.0f, kAllocBucketGeneral); }
};

TEST_F(ZKEntityOperatorTest, OperateOnEntitiesRunsTheCarriedOperatorOnEveryEntity)
{
    IZKEntity& a = spawn(5);
    IZKEntity& b = spawn(6);
    ZKEntityMgrOperateOnEntitiesHandler handler(mBus, mManager);

    // The handler must accept a payload without an operator and do nothing.
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::OperateOnEntities, newMap()));
    EXPECT_EQ(a[kYawToken].getBaseValue(), nullptr) << "no operator, nothing done";

    ZKURefCountedPtr<IZKPropertyMap> const payload = newMap();
    // Wrapped as a pointer to the base type, which is how the handler looks for it in the payload.
    payload->setProperty(kOperatorToken, ZKURefCountedPtr<IZKPropertyMapOperator>(new Stamp),
                         kAllocBucketGeneral);
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::OperateOnEntities, payload));
    EXPECT_EQ(a.getFloat(kYawToken), 2.0f);
    EXPECT_EQ(b.getFloat(kYawToken), 2.0f);
}

TEST_F(ZKEntityOperatorTest, TheDeletionOperatorQueuesEveryEntityOfTheGroup)
{
    spawn(5);
    spawn(6);
    ZKEntityDeletionOperator deletion(mManager);
    mManager.operateOnEntities(deletion);
    // Both entities are still in the world: the operator queues them, so the group does not change
    // while the manager is iterating over it. The update then deletes them.
    EXPECT_EQ(mManager.world().getNumEntities(), 2u);
    mManager.update();
    EXPECT_EQ(mManager.world().getNumEntities(), 0u);
}
} // namespace
