// The shared build handler and the item spawner, answering requests on slots of a setting.
#include "game/entity/build/BuildModeTestSupport.h"
#include "game/entity/QXBuildItemMessageResponseControllerFactory.h"
#include "game/entity/build/QXBuildAllBuildSlots.h"
#include "game/entity/build/QXBuildSlots.h"
#include "game/entity/build/QXSharedBuildHandler.h"

#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/string/ZKString.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "entity/IZKController.h"
#include "entity/ZKABuildData.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "support/HostAllocations.h"
#include "support/MemoryManagerUse.h"

#include <gtest/gtest.h>

class QXSharedBuildHandlerTest : public BuildModeTest
{
protected:
    QXSharedBuildHandlerTest()
    {
        item("Bush1", "Bush");
        item("Bush2", "Bush", 2);
        item("Pot", "Preview");
        mCache.maps[u"scripts/placementbouncecontroller.dsc"] = newMap();
    }

    IZKEntity& fence() { return slot("Fence", point("Bush", {}, {"Pot"})); }
    // Builds the next item at least the build delay after the last.
    void buildNext(IZKEntity const& slot)
    {
        advance(600);
        send(QXMessageTypes::BuildNextItemInSlot, slot);
    }
    ZKABuildData const* record(char const* slot) { return mInstances.getBuildData(0, ZKStringToken(slot)); }
    std::string recorded(char const* slot)
    {
        ZKABuildData const* const data = record(slot);
        ZKString text;
        if (data != nullptr && data->getCurrentOption() != nullptr)
        {
            text.convert(data->getItemResourceName().getStr().c_str());
        }
        return text.c_str();
    }

    QXSharedBuildHandler mHandler{mServices, mMatcher, mReports};
};

// Candidates by priority, then one "nothing", then round again; a request inside
// the build delay changes nothing but still says the slot cycled to nothing.
TEST_F(QXSharedBuildHandlerTest, NextItemCyclesTheCandidatesWithinTheBuildDelay)
{
    IZKEntity& slot = fence();
    buildNext(slot);
    EXPECT_EQ(itemName(slot), "Bush1");
    EXPECT_EQ(recorded("Fence"), "items/Bush1.dsc");
    EXPECT_EQ(mLog, (std::vector<std::string>{"OnExplicitSpawn Bush1", "OnSpawn Bush1"}));
    EXPECT_EQ(mSetting.controllers.attached, std::vector<std::string>{"Bush1"}) << "it bounces into place";
    EXPECT_EQ(count(JVRMsg::EntityBuilt), 1u);

    advance(100);
    send(QXMessageTypes::BuildNextItemInSlot, slot);
    EXPECT_EQ(itemName(slot), "Bush1");
    EXPECT_EQ(count(QXMessageTypes::BuildCycledToNothing), 1u);

    buildNext(slot);
    EXPECT_EQ(itemName(slot), "Bush2");
    EXPECT_EQ(count(ZKAMsg::NavRepChanged), 1u);
    mLog.clear();
    buildNext(slot);
    EXPECT_EQ(itemIn(slot), nullptr);
    EXPECT_EQ(recorded("Fence"), "") << "the player emptied the slot";
    EXPECT_EQ(mLog, (std::vector<std::string>{"OnExplicitRemove Bush2", "OnRemove Bush2"}));
    EXPECT_EQ(count(QXMessageTypes::BuildCycledToNothing), 2u);
    buildNext(slot);
    EXPECT_EQ(itemName(slot), "Bush1");
    EXPECT_TRUE(mReports.reports.empty());
}

// In build mode an emptied slot shows its preview, which leaves no build record behind.
TEST_F(QXSharedBuildHandlerTest, DeletingShowsThePreviewOnlyInBuildMode)
{
    IZKEntity& slot = fence();
    buildNext(slot);
    send(QXMessageTypes::DeleteItemInSlot, slot);
    EXPECT_EQ(itemIn(slot), nullptr);
    EXPECT_EQ(slot.getUnsignedInt(kVariationToken), 0u);

    mHandler.activate();
    buildNext(slot);
    mLog.clear();
    ZKURefCountedPtr<IZKPropertyMap> const byItem = newMap();
    byItem->setProperty(kEntityHandleToken, slot.getEntityHandle(kSpawnedEntityToken), kAllocBucketGeneral);
    mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::DeleteItemInSlot, byItem));
    EXPECT_EQ(itemName(slot), "Pot");
    EXPECT_TRUE(itemIn(slot)->getBool(kPreviewBuildItemToken));
    EXPECT_EQ(mLog, (std::vector<std::string>{"OnExplicitRemove Bush1", "OnRemove Bush1", "OnSpawn Pot"}))
        << "a preview hears OnSpawn";
    EXPECT_EQ(count(JVRMsg::EntityBuilt), 2u) << "nothing is built for a preview";
    EXPECT_EQ(mSetting.controllers.attached.size(), 2u) << "a preview does not bounce";
    EXPECT_EQ(recorded("Fence"), "") << "a preview is never saved";

    send(QXMessageTypes::HidePreviewItemInSlot, slot);
    EXPECT_EQ(itemIn(slot), nullptr);
}

TEST_F(QXSharedBuildHandlerTest, HidingPreviewsAndPlacingLeaveRealItemsAlone)
{
    IZKEntity& slot = fence();
    buildNext(slot);
    IZKEntity const* const bush = itemIn(slot);
    send(QXMessageTypes::HidePreviewItemInSlot, slot);
    mBus.dispatchMessage(ZKUEntityHandleMessage(ZKAMsg::PlaceBuildItem, ZKEntityHandle(&slot, &mWorld)));
    EXPECT_EQ(itemIn(slot), bush);
    EXPECT_EQ(count(ZKAMsg::NavRepChanged), 0u);
}

// Loading places the remembered item, else the default, at once: no effects, no bounce, nothing
// announced, and the child slots are filled in the same call.
TEST_F(QXSharedBuildHandlerTest, PlacingFillsEmptySlotsAndTheirChildrenAtOnce)
{
    item("Perch", "Perch");
    item("Tree", "Tree")->setProperty(BuildTestEntityMgr::childPoint(), point("Perch", {"Perch"}),
                                      kAllocBucketGeneral);
    IZKEntity& lawn = slot("Lawn", point("Tree", {"Tree"}));
    IZKEntity& fenceSlot = fence();
    mInstances.addBuildData(ZKABuildData(ZKStringToken("Fence"), 0, resource("Bush2"), 0, false, false));

    for (IZKEntity* placed : {&lawn, &fenceSlot})
    {
        mBus.dispatchMessage(ZKUEntityHandleMessage(ZKAMsg::PlaceBuildItem, ZKEntityHandle(placed, &mWorld)));
    }
    EXPECT_EQ(itemName(lawn), "Tree");
    EXPECT_EQ(itemName(fenceSlot), "Bush2") << "the remembered item, not the default";
    IZKEntity const& perchSlot = *mWorld.getEntity(ZKStringToken("Branch")).getConst();
    EXPECT_EQ(itemName(perchSlot), "Perch");
    EXPECT_EQ(perchSlot.getUnsignedInt(kParentSlotGUIDToken), lawn.getId());
    EXPECT_EQ(perchSlot.getInt(kMaxDepthToken), 2);
    EXPECT_TRUE(mLog.empty());
    EXPECT_TRUE(mSetting.controllers.attached.empty());
    EXPECT_EQ(count(JVRMsg::EntityBuilt), 0u);
    EXPECT_EQ(count(QXMessageTypes::SpawnChildBuildItems), 0u);
}

// Outside an instant placement the children follow the item ("SpawnChildBuildItems"), down to the
// depth the slot allows.
TEST_F(QXSharedBuildHandlerTest, ChildSlotsAreFilledDownToTheSlotsDepth)
{
    item("Perch", "Perch");
    item("Tree", "Tree")->setProperty(BuildTestEntityMgr::childPoint(), point("Perch", {"Perch"}),
                                      kAllocBucketGeneral);
    for (int const depth : {3, 0})
    {
        SCOPED_TRACE(depth);
        mSent.clear();
        IZKEntity& lawn = slot("Lawn", point("Tree"));
        lawn.setProperty(kMaxDepthToken, depth, kAllocBucketGeneral);
        buildNext(lawn);
        ASSERT_EQ(itemName(lawn), "Tree");
        IZKEntity const* const perch = QXBuildSlots::attachedTo(*const_cast<IZKEntity*>(itemIn(lawn))).begin()[0];
        EXPECT_EQ(itemName(*perch), depth > 0 ? "Perch" : "");
        EXPECT_EQ(count(QXMessageTypes::SpawnChildBuildItems), depth > 0 ? 2u : 0u) << "for the tree, then the perch";
        EXPECT_EQ(count(JVRMsg::EntityBuilt), depth > 0 ? 3u : 2u) << "each item, then each entity attached to it";
    }
}

// Requests for no slot, for a slot that went, and malformed ones change nothing; the malformed are
// reported.
TEST_F(QXSharedBuildHandlerTest, RequestsForNoSlotOrWithoutTheirKeysAreIgnored)
{
    IZKEntity& slot = fence();
    for (unsigned int const guid : {0u, 4242u})
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        for (unsigned int type : {QXMessageTypes::BuildNextItemInSlot, QXMessageTypes::ShowPreviewItemInSlot,
                                  QXMessageTypes::DeleteItemInSlot, QXMessageTypes::BuildSpecificItemInSlot})
        {
            mBus.dispatchMessage(ZKPropertyMapMessage(type, map));
        }
    }
    ZKURefCountedPtr<IZKPropertyMap> const dead = newMap();
    dead->setProperty(kEntityHandleToken, ZKEntityHandle(4242u, &mWorld), kAllocBucketGeneral);
    mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::SpawnChildBuildItems, dead));
    EXPECT_TRUE(mReports.reports.empty());

    send(QXMessageTypes::BuildNextMatchingItem, slot);
    send(QXMessageTypes::BuildSpecificItemInSlot, slot);
    EXPECT_EQ(itemIn(slot), nullptr);
    EXPECT_EQ(count(ZKAMsg::NavRepChanged), 0u) << "removing from an empty slot says nothing";
    EXPECT_EQ(mReports.reports,
              (std::vector<std::string>{
                  "Build mode: a \"BuildNextMatchingItem\" request without \"MatchingTag\" is ignored.",
                  "Build mode: a \"BuildSpecificItemInSlot\" request without \"DescriptionResource\" is ignored."}));
}

TEST_F(QXSharedBuildHandlerTest, MatchingItemsReplaceOnlyWhenAllowed)
{
    item("Fern", "Bush");
    IZKEntity& slot = fence();
    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    map->setProperty(kGUIDToken, slot.getId(), kAllocBucketGeneral);
    map->setProperty(kMatchingTagToken, ZKStringToken("Bush"), kAllocBucketGeneral);
    mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::BuildNextMatchingItem, map));
    EXPECT_EQ(itemName(slot), "Bush1");
    mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::BuildNextMatchingItem, map));
    EXPECT_EQ(itemName(slot), "Bush1") << "the item already carries the tag";
    map->setProperty(kAllowReplacementToken, true, kAllocBucketGeneral);
    mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::BuildNextMatchingItem, map));
    EXPECT_EQ(itemName(slot), "Fern");

    ZKURefCountedPtr<IZKPropertyMap> const named = newMap();
    named->setProperty(kBuildSlotToken, ZKEntityHandle(&slot, &mWorld), kAllocBucketGeneral);
    named->setProperty(kDescriptionResourceToken, resource("Bush2"), kAllocBucketGeneral);
    mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::BuildSpecificItemInSlot, named));
    EXPECT_EQ(itemName(slot), "Bush2");
}

// Build-all: "BuildableTier" passes over the filled slots, one a frame, then passes over the empty
// ones until one fills nothing; without a tier it goes straight to the empty slots. It only asks the
// shared handler, whose build delay and choice stand.
TEST_F(QXSharedBuildHandlerTest, BuildAllAdvancesFilledSlotsPerTierThenFillsTheEmptyOnes)
{
    QXBuildAllBuildSlots const buildAll(mBus, mSettings);
    IZKEntity& fenceSlot = fence();
    buildNext(fenceSlot);
    IZKEntity& bed = slot("Bed", point("Bush"));
    advance(600);
    auto const buildAllSlots = [&](int tier)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        if (tier > 0)
            map->setProperty(kBuildableTierToken, tier, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::BuildAllSlots, map));
    };
    buildAllSlots(1);
    EXPECT_EQ(itemName(fenceSlot), "Bush2") << "the first tier's pass, at once";
    EXPECT_EQ(itemName(bed), "");
    mBus.update();
    EXPECT_EQ(itemName(bed), "") << "the tiers are done; the empty slots come next frame";
    mBus.update();
    EXPECT_EQ(itemName(bed), "Bush1");
    mBus.update();
    mBus.update();
    EXPECT_EQ(itemName(fenceSlot), "Bush2") << "the filled slots are not advanced again";

    IZKEntity& pond = slot("Pond", point("Bush"));
    advance(600);
    buildAllSlots(0);
    EXPECT_EQ(itemName(pond), "");
    mBus.update();
    EXPECT_EQ(itemName(pond), "Bush1");
    EXPECT_EQ(itemName(fenceSlot), "Bush2");
    mBus.update();
    mBus.update();
    EXPECT_EQ(itemName(bed), "Bush1");
    EXPECT_TRUE(mReports.reports.empty());
}

// A build-all run over slots that build nothing (all built within the build delay, or whose next
// choice is nothing), once one such run has warmed the slots' candidates, takes nothing from the host
// heap and gives back to the memory manager the messages that queued its passes.
TEST_F(QXSharedBuildHandlerTest, ARunThatBuildsNothingAllocatesNothingOnceWarm)
{
    QXBuildAllBuildSlots const buildAll(mBus, mSettings);
    IZKEntity& fenceSlot = fence();
    buildNext(fenceSlot);
    IZKEntity const& bare = slot("Bare", point("Nothing"));
    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    map->setProperty(kBuildableTierToken, 3, kAllocBucketGeneral);
    auto const run = [&]
    {
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::BuildAllSlots, map));
        for (int frame = 0; frame < 6; ++frame)
            mBus.update();
    };
    run();

    unsigned long const before = hostAllocations();
    auto const managed = memoryManagerUse();
    run();
    EXPECT_EQ(hostAllocations(), before);
    EXPECT_EQ(memoryManagerUse(), managed);
    EXPECT_EQ(itemName(fenceSlot), "Bush1");
    EXPECT_EQ(itemName(bare), "");
    EXPECT_EQ(count(QXMessageTypes::BuildCycledToNothing), 8u) << "three tiers and the bare slot, twice";
}

// A message-response controller builds its item in its own slot once per blocking time however many
// trigger messages arrive; one inside the blocking time is consumed, not remembered. Without a known
// message type or an item it is not made, and the refusal names the entity.
TEST_F(QXSharedBuildHandlerTest, AMessageResponseBuildsItsItemOncePerBlockingTime)
{
    IZKEntity& fenceSlot = fence();
    ZKUGUIDGenerator guids(1);
    QXBuildItemMessageResponseControllerFactory factory(guids, mTime, mReports);
    auto const make = [&](unsigned int type, char const* itemName)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kMessageTypeIdToken, type, kAllocBucketGeneral);
        map->setProperty(kMinimumBlockingTimeToken, 1.0f, kAllocBucketGeneral);
        if (itemName != nullptr)
            map->setProperty(kBuildItemResourceToken, resource(itemName), kAllocBucketGeneral);
        ZKEntityHandle handle(&fenceSlot, &mWorld);
        return std::unique_ptr<IZKController>(factory.createController(mBus, handle, map));
    };
    std::unique_ptr<IZKController> const response = make(QXMessageTypes::BuildModeQuit, "Bush2");
    ASSERT_NE(response, nullptr);
    auto const trigger = [&] { mBus.dispatchMessage(ZKUMessage(QXMessageTypes::BuildModeQuit)); };
    advance(1100);
    trigger();
    trigger();
    response->update();
    EXPECT_EQ(itemName(fenceSlot), "Bush2");
    EXPECT_EQ(count(JVRMsg::EntityBuilt), 1u);
    trigger();
    response->update();
    advance(1100);
    response->update();
    EXPECT_EQ(count(JVRMsg::EntityBuilt), 1u) << "the trigger inside the blocking time was consumed";
    trigger();
    response->update();
    EXPECT_EQ(count(JVRMsg::EntityBuilt), 2u);

    EXPECT_EQ(make(QXMessageTypes::BuildModeQuit, nullptr), nullptr);
    EXPECT_EQ(make(99999u, "Bush2"), nullptr);
    EXPECT_EQ(mReports.reports,
              (std::vector<std::string>{
                  "BuildItemMessageResponse controller of Fence has no \"BuildItemResource\": it is not made.",
                  "BuildItemMessageResponse controller of Fence has no known \"MessageTypeId\": it is not made."}));
}
