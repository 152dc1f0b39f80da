/*
 * Checks the record of items built into an exhibit's slots, and the playset that compares a slot's
 * item with its defaults. Nodes go in through addEntity and are looked up by parent GUID and name;
 * the record can be serialised into another instance, or asked to place its items, which it does
 * by sending a message per slot on the bus. The playset test uses no record: it reads the slot
 * entity's own properties, so the test changes those and asks again.
 */
#include "game/entity/QXInExhibitBuiltEntityInstances.h"

#include "core/file/ZKUResourceName.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "entity/EntityTestSupport.h"
#include "entity/ZKABuildData.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXInExhibitPlayset.h"
#include "game/entity/QXInExhibitPlaysetFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The names of the slots asked to place their item.
class PlaceBuildItemLog : public ZKUListener
{
public:
    explicit PlaceBuildItemLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        // The log hears only what is dispatched after this point, so a test creates it just before
        // the placing it wants to observe.
        bus.subscribeToMessage(ZKAMsg::PlaceBuildItem, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // The cast is unchecked. It relies on the subscription above being the only one, so that a
        // message arriving here is a PlaceBuildItem carrying an entity handle.
        names.emplace_back(static_cast<ZKUEntityHandleMessage const&>(message)
                               .getEntity()
                               .getConst()
                               ->getName()
                               .getStr()
                               .c_str());
    }
    std::vector<std::string> names;
};

class QXInExhibitBuiltEntityInstancesTest : public EntityTest
{
protected:
    static ZKABuildData node(char const* name, unsigned int guid, char16_t const* item, unsigned int parent,
                             bool preview = false)
    {
        // The flag between parent and preview stays false in these tests; only the preview flag
        // varies.
        return ZKABuildData(ZKStringToken(name), guid, ZKUResourceName(item), parent, false, preview);
    }

    RecordingErrorHandler mReports;
    QXInExhibitBuiltEntityInstances mBuilt{mBus, mReports};
};
} // namespace

TEST_F(QXInExhibitBuiltEntityInstancesTest, APreviewIsNotSavedAndTheRecordedItemsAre)
{
    mBuilt.addEntity(node("Slot", 5, u"Items/Rock.dsc", 0));
    mBuilt.addEntity(node("Pond", 6, u"Items/Pond.dsc", 0, true));
    EXPECT_EQ(mBuilt.getNumTransient(), 1u);

    QXInExhibitBuiltEntityInstances loaded(mBus, mReports);
    loaded.unserialize(mBuilt.serialize());
    // Serialising has taken the preview out of the source as well: its transient count was 1
    // before and is 0 now.
    EXPECT_EQ(mBuilt.getNumTransient(), 0u);
    ASSERT_NE(loaded.getBuildData(0, ZKStringToken("Slot")), nullptr);
    EXPECT_EQ(loaded.getBuildData(0, ZKStringToken("Slot"))->getItemResourceName(), ZKUResourceName(u"Items/Rock.dsc"));
    ZKABuildData const* const pond = loaded.getBuildData(0, ZKStringToken("Pond"));
    // Both outcomes are accepted for the preview: no node at all, or a node that holds no item.
    EXPECT_TRUE(pond == nullptr || pond->getCurrentOption() == nullptr);
    EXPECT_TRUE(mReports.reports.empty());
}

TEST_F(QXInExhibitBuiltEntityInstancesTest, ParentGUIDZeroFindsTopLevelNodesByNameOnly)
{
    mBuilt.addEntity(node("Slot", 5, u"Items/Tree.dsc", 0));
    // Perch hangs under the node with GUID 5, which is Slot. It is therefore found with parent 5
    // and not with parent 0.
    mBuilt.addEntity(node("Perch", 7, u"Items/Perch.dsc", 5));
    ASSERT_NE(mBuilt.getBuildData(5, ZKStringToken("Perch")), nullptr);
    EXPECT_EQ(mBuilt.getBuildData(5, ZKStringToken("Perch"))->getGUID(), 7u);
    EXPECT_EQ(mBuilt.getBuildData(0, ZKStringToken("Perch")), nullptr);
    // 99 is the GUID of no recorded node, and the search still yields the top-level Slot. With 5,
    // which is recorded but has no child called Slot, the result is null.
    EXPECT_EQ(mBuilt.getBuildData(99, ZKStringToken("Slot"))->getGUID(), 5u);
    EXPECT_EQ(mBuilt.getBuildData(5, ZKStringToken("Slot")), nullptr);

    mBuilt.removeEntity(5);
    // Removal empties the node but keeps it: Slot is still found by name, and only its current
    // option is null.
    EXPECT_EQ(mBuilt.getBuildData(0, ZKStringToken("Slot"))->getCurrentOption(), nullptr);
}

TEST_F(QXInExhibitBuiltEntityInstancesTest, RecordedSlotsArePlacedFirstThenEveryBuildingPointWithDefaults)
{
    spawn(1, "Bench").setProperty(kBuildingPointToken, newMap(), kAllocBucketGeneral);
    spawn(2, "Rock");
    spawn(3, "Slot").setProperty(kBuildingPointToken, newMap(), kAllocBucketGeneral);
    // Recorded with GUID 0, although the Slot entity in the world has GUID 3. Placing matches the
    // two by name and writes the 3 into the record.
    mBuilt.addEntity(node("Slot", 0, u"Items/Tree.dsc", 0));
    PlaceBuildItemLog placed(mBus);

    mBuilt.placeAllEntities(mManager, false);
    EXPECT_EQ(placed.names, std::vector<std::string>{"Slot"});
    EXPECT_EQ(mBuilt.getBuildData(0, ZKStringToken("Slot"))->getGUID(), 3u);
    placed.names.clear();
    mBuilt.placeAllEntities(mManager, true);
    // Slot comes first as the recorded item, then the pass over the building points names Bench
    // and Slot, so Slot appears twice. Rock has no building point and is never named.
    EXPECT_EQ(placed.names, (std::vector<std::string>{"Slot", "Bench", "Slot"}));
}

// A playset is default while its slot's item is listed in the slot's default set, ignoring case.
TEST_F(QXInExhibitBuiltEntityInstancesTest, APlaysetIsDefaultWhileItsSlotHoldsAListedItem)
{
    IZKEntity& slot = spawn(3, "Slot");
    ZKURefCountedPtr<IZKPropertyMap> const point = newMap();
    ZKURefCountedPtr<IZKPropertyVector> const set(new ZKPropertyVector);
    set->addProperty(kPropertyType_unicodestring, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                      kAllocBucketGeneral, ZKUnicodeString(u"Items/Swing.dsc")));
    point->setProperty(kDefaultBuildItemDescriptionSetToken, set, kAllocBucketGeneral);
    slot.setProperty(kBuildingPointToken, point, kAllocBucketGeneral);
    IZKEntity& proxy = spawn(4, "SlotProxy");
    ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
    description->setProperty(kNameToken, ZKStringToken("Slot"), kAllocBucketGeneral);
    description->setProperty(kLocationProxyNameToken, ZKStringToken("SlotProxy"), kAllocBucketGeneral);
    // The factory is a temporary that is gone after this statement, so the playset must not depend
    // on it.
    std::unique_ptr<QXInExhibitPlayset> const playset(
        QXInExhibitPlaysetFactory(mManager, mBus).createPlayset(*description));
    EXPECT_EQ(playset->getProxyEntity().getConst(), &proxy);
    EXPECT_EQ(playset->getID(), ZKIdentifier::sInvalidIdentifier);
    // The slot has no spawned entity yet, and an empty slot does not count as default.
    EXPECT_FALSE(playset->isDefault());

    struct Case
    {
        char16_t const* item;
        bool isDefault;
    };
    unsigned int guid = 10;
    for (Case const c : {Case{u"items/SWING.dsc", true}, Case{u"Items/Slide.dsc", false}})
    {
        SCOPED_TRACE(guid);
        // The GUID is raised before use, so the items get 11 and 12 and do not collide with the
        // slot (3) or the proxy (4).
        IZKEntity& item = spawn(++guid, "Item");
        item.setProperty(kDescriptionNameToken, ZKUnicodeString(c.item), kAllocBucketGeneral);
        // The second pass replaces the first item in the same slot. The answer has to change with
        // it, from true to false, so the playset must look at the slot at each call.
        slot.setProperty(kSpawnedEntityToken, ZKEntityHandle(&item, &mManager), kAllocBucketGeneral);
        EXPECT_EQ(playset->isDefault(), c.isDefault);
    }
    // The playset outlives its slot here and must still answer, with false.
    mManager.destroyEntity(&slot);
    mManager.update();
    EXPECT_FALSE(playset->isDefault());
}
