// Objects that change hands: what the player picks up and puts down, food the animal eats, what it
// holds in its mouth, and the objects it steals, offers and drops, chosen by weight.
#include "PerceptionTestSupport.h"
#include "core/math/ZKURandom.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUMsg.h"
#include "entity/ZKInstanceCappedEntityManager.h"

#include <gtest/gtest.h>

namespace
{
class JVRCarriedObjectsTest : public PerceptionTest
{
protected:
    // A weighted list of descriptions under key on the animal.
    void list(IZKEntity& animal, ZKPropertyKey const& key,
              std::initializer_list<std::pair<char const*, int>> entries)
    {
        Vector const choices = vector();
        for (auto const& [description, weight] : entries)
        {
            Map const entry = newMap();
            entry->setProperty(kDescriptionToken, ZKStringToken(description), kAllocBucketGeneral);
            entry->setProperty(kIntValueToken, weight, kAllocBucketGeneral);
            push(choices, entry);
        }
        animal.setProperty(key, choices, kAllocBucketGeneral);
    }
    void toMe(IZKEntity& animal, ZKUMessage const& message)
    {
        mBus.dispatchTargetedMessage(animal.getId(), message);
    }
    std::vector<std::string> spawnedDescriptions() const
    {
        std::vector<std::string> names;
        for (auto const& [description, at] : entities.spawned)
        {
            names.push_back(description);
        }
        return names;
    }
};

TEST_F(JVRCarriedObjectsTest, SpawnListsChooseByWeightAtTheBone)
{
    IZKEntity& animal = perceiver();
    graph->bones["Mouth"] = ZKUVector3(1.0f, 2.0f, 3.0f);
    list(animal, kEntitiesToPoopToken, {{"First", 1}, {"Never", 0}, {"Third", 3}});
    list(animal, kEntitiesToStealToken, {{"Zero", 0}, {"Negative", -2}});
    auto const controller = perceive(animal);

    // Weights 1, 0, 3: draw 0 takes the first entry, draws 1 to 3 the third; draws wrap at the total.
    for (auto const& [draw, chosen] : {std::pair{0, "First"}, std::pair{1, "Third"}, std::pair{2, "Third"},
                                       std::pair{3, "Third"}, std::pair{4, "First"}})
    {
        ASSERT_TRUE(controller->calculateSpawnInfo(controller->getPoopList(), ZKStringToken("Mouth"), draw));
        IZKPropertyMap const& spawn = controller->getSpawnMap();
        EXPECT_STREQ(spawn.getStringToken(kDescriptionToken, ZKStringToken()).getStr().c_str(), chosen)
            << draw;
        EXPECT_EQ(spawn.getZKUTransform(kTransformToken, ZKUTransform()).getTranslation(),
                  ZKUVector3(1, 2, 3));
    }
    EXPECT_FALSE(controller->calculateSpawnInfo(controller->getPoopList(), ZKStringToken("Tail"), 0));

    // A list whose weights total 0 or less spawns nothing.
    tableOf(animal).setProperty(kstolenEntityBoneToken, ZKStringToken("Mouth"), kAllocBucketGeneral);
    auto const thief = perceive(animal);
    for (int i = 0; i < 5; ++i)
    {
        toMe(animal, ZKUMessage(ZKAMsg::SpawnStolenEntity));
    }
    EXPECT_TRUE(entities.spawned.empty());
}

TEST_F(JVRCarriedObjectsTest, StealingAndOffering)
{
    IZKEntity& animal = perceiver();
    graph->bones["Mouth"] = ZKUVector3(0.0f, 1.0f, 0.5f);
    IZKPropertyMap& table = tableOf(animal);
    table.setProperty(kstolenEntityBoneToken, ZKStringToken("Mouth"), kAllocBucketGeneral);
    table.setProperty(kofferedEntityBoneToken, ZKStringToken("Mouth"), kAllocBucketGeneral);
    list(animal, kEntitiesToStealToken, {{"Hat", 1}, {"Never", 0}});
    auto const controller = perceive(animal);
    PerceptionEventsRecorder heard(mBus, animal.getId(), {}, {ZKAMsg::EntityOffered, ZKAMsg::ShowTextPopUp});

    ZKURandom::setRandomSeed(7);
    for (int i = 0; i < 10; ++i)
    {
        toMe(animal, ZKUMessage(ZKAMsg::SpawnStolenEntity));
    }
    EXPECT_EQ(spawnedDescriptions(), std::vector<std::string>(10, "Hat"));
    EXPECT_EQ(entities.spawned.front().second, ZKUVector3(0.0f, 1.0f, 0.5f));

    // Without "EntitiesToOffer" an offer makes and sends nothing.
    toMe(animal, ZKUMessage(ZKAMsg::SpawnOfferedEntity));
    toMe(animal, ZKUMessage(JVRMsg::ShowOfferingResults));
    EXPECT_EQ(entities.spawned.size(), 10u);
    EXPECT_TRUE(heard.types.empty());

    // An offered object cannot be grabbed until the offer is taken; its results can be shown after.
    list(animal, kEntitiesToOfferToken, {{"Flower", 1}});
    auto const offering = perceive(animal);
    toMe(animal, ZKUMessage(ZKAMsg::SpawnOfferedEntity));
    ASSERT_EQ(entities.spawned.size(), 11u);
    IZKEntity const& flower = *mManager.getEntity(ZKStringToken("Flower")).getConst();
    EXPECT_FALSE(flower.getBool(kGrabObjectEnabledToken, true));
    toMe(animal, ZKUBoolMessage(JVRMsg::EnableGrabOffering, true));
    EXPECT_TRUE(flower.getBool(kGrabObjectEnabledToken, false));
    toMe(animal, ZKUMessage(JVRMsg::ShowOfferingResults));
    EXPECT_EQ(heard.types, (std::vector<unsigned int>{ZKAMsg::EntityOffered, ZKAMsg::ShowTextPopUp}));
}

TEST_F(JVRCarriedObjectsTest, DroppingsGoThroughTheCappedManager)
{
    Vector const kinds = vector();
    append(kinds, kPropertyType_stringtoken, ZKStringToken("Dropping"));
    resources.poop->setProperty(kPropertyVectorValueToken, kinds, kAllocBucketGeneral);
    IZKEntity& animal = perceiver();
    graph->bones["Tail"] = ZKUVector3(0.0f, 0.5f, -1.0f);
    tableOf(animal).setProperty(kpoopEntityBoneToken, ZKStringToken("Tail"), kAllocBucketGeneral);
    list(animal, kEntitiesToPoopToken, {{"Dropping", 1}});
    auto controller = perceive(animal);
    for (int i = 0; i < 3; ++i)
    {
        toMe(animal, ZKUMessage(ZKAMsg::SpawnPoopEntity));
    }
    EXPECT_EQ(spawnedDescriptions(), std::vector<std::string>(3, "Dropping"));

    // A kind the capped manager does not know is refused: nothing is made.
    list(animal, kEntitiesToPoopToken, {{"Unknown", 1}});
    controller = perceive(animal);
    toMe(animal, ZKUMessage(ZKAMsg::SpawnPoopEntity));
    EXPECT_EQ(entities.spawned.size(), 3u);
}

TEST_F(JVRCarriedObjectsTest, ThePlayerPicksUpAndPutsDown)
{
    IZKEntity& animal = perceiver();
    IZKEntity& toy = object(40, "Toy", ePerceptionInfo_Toy);
    IZKEntity& food = object(41, "Food", ePerceptionInfo_Food);
    auto const controller = perceive(animal);
    PerceptionEventsRecorder heard(mBus, animal.getId(), {ZKAMsg::AttentionEventGenerated});
    auto const send = [&](unsigned int type, IZKEntity& entity)
    { mBus.dispatchMessage(ZKUEntityHandleMessage(type, ZKEntityHandle(&entity, &mManager))); };
    ZKPerceptionInfo const& toyRecord = *controller->findKnownEntityInfo(toy.getId());

    // Two pick-ups and one put-down: the GUID stays once and the record is no longer held.
    send(ZKUMsg::ObjectPickedUp, toy);
    send(ZKUMsg::ObjectPickedUp, toy);
    EXPECT_TRUE(toyRecord.heldByPlayer && toyRecord.playerInteracting);
    send(ZKUMsg::ObjectPutDown, toy);
    EXPECT_EQ(controller->getPickedUp().size(), 1u);
    EXPECT_FALSE(toyRecord.heldByPlayer || toyRecord.playerInteracting);
    send(ZKUMsg::ObjectPutDown, toy);
    EXPECT_TRUE(controller->getPickedUp().empty());
    EXPECT_EQ(heard.events, (std::vector<int>{18, 18}));

    // Putting food down raises nothing; a toy taken out of the world is put down silently.
    send(ZKUMsg::ObjectPickedUp, food);
    send(ZKUMsg::ObjectPutDown, food);
    send(ZKUMsg::ObjectPickedUp, toy);
    mBus.dispatchMessage(
        ZKUEntityHandleMessage(ZKAMsg::EntityRemovedFromWorld, ZKEntityHandle(&toy, &mManager)));
    EXPECT_TRUE(controller->getPickedUp().empty());
    EXPECT_EQ(heard.events, (std::vector<int>{18, 18}));
}

TEST_F(JVRCarriedObjectsTest, FoodIsEatenOnlyWhileTheAnimalIsAtIt)
{
    IZKEntity& animal = perceiver();
    IZKEntity& cluster = object(30, "Bunch", -1);
    cluster.setProperty(kIsFoodClusterToken, true, kAllocBucketGeneral);
    IZKEntity& food = object(31, "Berry", ePerceptionInfo_Food);
    food.setProperty(kParentGUIDToken, 30u, kAllocBucketGeneral);
    auto const controller = perceive(animal);
    PerceptionEventsRecorder heard(mBus, animal.getId(), {ZKAMsg::FoodBeingEaten},
                                   {ZKAMsg::EatingFood, ZKAMsg::EndEntityInteraction, JVRMsg::ThrowItem});
    IZKPropertyMap& table = tableOf(animal);

    // Without food in its slot nothing happens.
    toMe(animal, ZKUMessage(ZKAMsg::FoodAboutToBeEaten));
    EXPECT_TRUE(graph->events.empty());
    EXPECT_TRUE(heard.types.empty());

    // Food the animal is not interacting with only stops it (the bunch leaves the cursor).
    ZKPerceptionInfo& record = *controller->findKnownEntityInfo(food.getId());
    containerOf(animal).setPerceptionInfo(ePerceptionInfo_Food, &record);
    toMe(animal, ZKUMessage(ZKAMsg::FoodAboutToBeEaten));
    EXPECT_EQ(graph->events, std::vector<std::string>{"Stop"});
    EXPECT_EQ(heard.types, std::vector<unsigned int>{JVRMsg::ThrowItem});

    // Attachable food the animal neither holds nor has in its mouth stops it too.
    graph->events.clear();
    heard.types.clear();
    record.interacting = true;
    record.attachable = true;
    toMe(animal, ZKUMessage(ZKAMsg::CheckAttachFood));
    toMe(animal, ZKUMessage(ZKAMsg::FoodAboutToBeEaten));
    EXPECT_EQ(graph->events, (std::vector<std::string>{"Stop", "Stop"}));

    // Food in its mouth is eaten, once.
    graph->events.clear();
    heard.types.clear();
    record.attachedToMe = true;
    toMe(animal, ZKUMessage(ZKAMsg::FoodAboutToBeEaten));
    EXPECT_EQ(graph->events, std::vector<std::string>{"AttachmentDisable"});
    EXPECT_EQ(heard.types, (std::vector<unsigned int>{JVRMsg::ThrowItem, ZKAMsg::FoodBeingEaten,
                                                      ZKAMsg::EatingFood, ZKAMsg::EndEntityInteraction}));
    EXPECT_TRUE(table.getBool(kBehaviorSucceededToken, false));
    EXPECT_NE(table.getCheckedPointer<ZKStringToken>(kLastFoodDescriptionToken), nullptr)
        << "the food eaten is named in its key's declared type, which the save can write";
    EXPECT_FALSE(record.interacting);
    toMe(animal, ZKUMessage(ZKAMsg::FoodAboutToBeEaten));
    EXPECT_EQ(graph->events, (std::vector<std::string>{"AttachmentDisable", "Stop"}));
}

TEST_F(JVRCarriedObjectsTest, WhatTheAnimalHoldsInItsMouth)
{
    IZKEntity& animal = perceiver();
    IZKEntity& stick = object(90, "Stick", ePerceptionInfo_Toy);
    auto const controller = perceive(animal);
    PerceptionEventsRecorder heard(mBus, animal.getId(),
                                   {ZKAMsg::AttentionEventGenerated, JVRMsg::PlayerGrabbingAttachedObject},
                                   {ZKAMsg::RemoveSpawnedEntity});
    ZKPerceptionInfo& record = *controller->findKnownEntityInfo(stick.getId());
    record.attachedToMe = true;
    containerOf(animal).setPerceptionInfo(static_cast<ePerceptionInfoTypes>(30), &record);
    Map const grab = newMap();
    grab->setProperty(kGUIDToken, stick.getId(), kAllocBucketGeneral);

    // A tug of war raises PlayerTookMyStuff; in a magic moment the player grabs it as well.
    mBus.dispatchMessage(ZKPropertyMapMessage(JVRMsg::EnterTugOfWar, grab));
    mBus.dispatchMessage(ZKPropertyMapMessage(JVRMsg::GrabAttachedObject, grab));
    EXPECT_EQ(heard.events, std::vector<int>{50});
    toMe(animal, ZKUMessage(ZKAMsg::PlayerAccept));
    mBus.dispatchMessage(ZKPropertyMapMessage(JVRMsg::EnterTugOfWar, grab));
    EXPECT_EQ(heard.count(JVRMsg::PlayerGrabbingAttachedObject), 1);

    // Deleting what it holds drops and removes it; after the exhibit is left nothing happens.
    toMe(animal, ZKUMessage(JVRMsg::DeleteAttachedObject));
    EXPECT_EQ(graph->events, std::vector<std::string>{"AttachmentDisable"});
    EXPECT_EQ(heard.count(ZKAMsg::RemoveSpawnedEntity), 1);
    mBus.dispatchMessage(ZKUMessage(JVRMsg::ExitingExhibit));
    toMe(animal, ZKUMessage(JVRMsg::DeleteAttachedObject));
    EXPECT_EQ(heard.count(ZKAMsg::RemoveSpawnedEntity), 1);
}
} // namespace
