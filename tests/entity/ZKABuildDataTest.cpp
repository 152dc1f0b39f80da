/*
 * Exercises the tree of build slots: nodes that hold item options, where each option has child
 * slots of its own. Tests build trees through add and addChild, then change the current item,
 * remove nodes, or send the tree through serialize and unserialize. GUIDs tie slots to live
 * entities only during play, so after loading, slots are matched to entities by name in
 * placeAllEntities. Hand-made saved forms check how the reader copes with bad content.
 */
#include "entity/ZKABuildData.h"
#include "entity/EntityTestSupport.h"
#include "entity/ZKABuildDataOption.h"
#include "entity/ZKABuildDataVector.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
ZKUResourceName item(char16_t const* name)
{
    return ZKUResourceName(name);
}

// The defaults give a top-level slot with no parent that does not remember its items. The last
// constructor argument, the preview flag, is false here; the test that needs it true calls the
// constructor itself.
ZKABuildData slot(char const* name, unsigned int guid, char16_t const* what = u"", unsigned int parent = 0,
                  bool remembered = false)
{
    return ZKABuildData(ZKStringToken(name), guid, item(what), parent, remembered, false);
}

// Adds builders for saved data, so that a test can write forms that serialize() itself would not
// produce.
class BuildDataTest : public EntityTest
{
protected:
    // A saved node form with the given option forms and current index.
    ZKURefCountedPtr<IZKPropertyMap> nodeForm(std::vector<std::string> const& items, int current)
    {
        ZKURefCountedPtr<IZKPropertyVector> const options(new ZKPropertyVector(items.size()));
        for (std::string const& name : items)
        {
            ZKURefCountedPtr<IZKPropertyMap> const option = newMap();
            option->setProperty(kStringValueToken, ZKString(name.c_str()), kAllocBucketGeneral);
            // Each option is a property map wrapped as a property value, the same shape the tests
            // unwrap from serialize().
            options->addProperty(
                kPropertyType_propertymap,
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, option));
        }
        ZKURefCountedPtr<IZKPropertyMap> const form = newMap();
        form->setProperty(kParentEntityNameToken, ZKStringToken("Slot"), kAllocBucketGeneral);
        form->setProperty(kBuildOptionsToken, options, kAllocBucketGeneral);
        form->setProperty(kIntValueToken, current, kAllocBucketGeneral);
        return form;
    }

    RecordingErrorHandler mErrors;
};
} // namespace

TEST_F(BuildDataTest, ChoosingAnEarlierItemBringsBackItsChildrenAndSavesItAfterTheCurrentOne)
{
    ZKABuildDataVector tree;
    ZKABuildData* const root = tree.add(slot("Perch", 10, u"items/a.xml"));
    ASSERT_NE(root->addChild(slot("Rope", 11, u"items/rope.xml")), nullptr);
    // Rope belongs to the option for a.xml, not to the slot, so it is hidden while b.xml is
    // current and returns with a.xml.
    root->setItemResourceName(item(u"items/b.xml"));
    EXPECT_EQ(root->getChild(ZKStringToken("Rope")), nullptr);
    root->setItemResourceName(item(u"items/a.xml"));
    ASSERT_NE(root->getChild(ZKStringToken("Rope")), nullptr);

    root->setItemResourceName(item(u"items/b.xml"));
    ZKURefCountedPtr<IZKPropertyMap> const form = root->serialize();
    // The current option is written first, so b.xml is at index 0 although it was added second.
    // The option for a.xml follows and keeps its one child.
    EXPECT_EQ(form->getInt(kIntValueToken), 0);
    ZKURefCountedPtr<IZKPropertyVector> const options = form->getPropertyVector(kBuildOptionsToken);
    ASSERT_EQ(options->size(), 2u);
    EXPECT_STREQ(ZKURefCountedPtr<IZKPropertyMap>(*options->at(0))->getString(kStringValueToken).c_str(),
                 "items/b.xml");
    ZKURefCountedPtr<IZKPropertyMap> const second(*options->at(1));
    EXPECT_STREQ(second->getString(kStringValueToken).c_str(), "items/a.xml");
    EXPECT_EQ(second->getPropertyVector(kChildBuildItemsToken)->size(), 1u);

    // Without a current item, options without children are dropped.
    ZKABuildData bare = slot("Bare", 12, u"items/c.xml", 0, true);
    // The slot remembers its items, so remove() leaves the option in memory; it is serialize()
    // that drops it, for having no children. Index -1 stands for no current item.
    bare.remove();
    ZKURefCountedPtr<IZKPropertyMap> const bareForm = bare.serialize();
    EXPECT_EQ(bareForm->getInt(kIntValueToken), -1);
    EXPECT_EQ(bareForm->getPropertyVector(kBuildOptionsToken)->size(), 0u);
}

TEST_F(BuildDataTest, ANodeReadBackHasNoGUIDRemembersItemsAndIsNoPreview)
{
    ZKABuildDataVector tree;
    // Made with GUID 10, items not remembered and the preview flag set, so each of these must
    // differ after reading back. Only names, items and children survive the round trip.
    ZKABuildData* const root =
        tree.add(ZKABuildData(ZKStringToken("Perch"), 10, item(u"items/a.xml"), 0, false, true));
    root->addChild(slot("Rope", 11, u"items/rope.xml"));

    ZKABuildDataVector back;
    back.unserialize(tree.serialize(), mErrors);
    ZKABuildData const* const read = back.getChild(ZKStringToken("Perch"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getGUID(), 0u);
    EXPECT_EQ(read->getParentGUID(), 0u);
    EXPECT_TRUE(read->areItemsRemembered());
    EXPECT_FALSE(read->isPreviewRoot());
    EXPECT_EQ(read->getItemResourceName(), item(u"items/a.xml"));
    ASSERT_NE(read->getChild(ZKStringToken("Rope")), nullptr);
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(BuildDataTest, RemoveKeepsOptionsOnlyWhenItemsAreRemembered)
{
    for (bool const remembered : {true, false})
    {
        // Both nodes lose their current item; the difference is whether the option stays in the
        // list to be chosen again.
        ZKABuildData node = slot("Perch", 10, u"items/a.xml", 0, remembered);
        node.remove();
        EXPECT_EQ(node.getCurrentOption(), nullptr);
        EXPECT_EQ(node.getItemResourceName(), ZKUResourceName::sInvalidResourceName);
        EXPECT_EQ(node.getNumOptions(), remembered ? 1u : 0u) << remembered;
    }
}

TEST_F(BuildDataTest, AddFindsTheParentInDepthElseMergesByNameElseAppends)
{
    ZKABuildDataVector tree;
    ZKABuildData* const root = tree.add(slot("Perch", 10, u"items/a.xml"));
    ZKABuildData* const rope = root->addChild(slot("Rope", 11, u"items/rope.xml"));
    // Parent 11 is Rope, one level below the top, so the search must go down through Perch to
    // place Bell.
    ZKABuildData* const bell = tree.add(slot("Bell", 12, u"items/bell.xml", 11));
    EXPECT_EQ(rope->getChild(ZKStringToken("Bell")), bell);
    // getParentOf takes the GUID of a would-be parent and returns the node that carries it, so 12
    // gives Bell itself. GUID 0 means no parent and matches nothing.
    EXPECT_EQ(tree.getParentOf(12), bell);
    EXPECT_EQ(tree.getParentOf(0), nullptr);

    // A parent without item takes no child.
    rope->remove();
    // Children hang on the current option, and Rope has none now. The add fails with null instead
    // of falling back to the top level.
    EXPECT_EQ(tree.add(slot("Bell", 13, u"items/bell.xml", 11)), nullptr);

    // No node has GUID 99, so the name decides: the existing Perch is updated in place and takes
    // GUID 20, and pointers to it stay valid.
    ZKABuildData* const merged = tree.add(slot("Perch", 20, u"items/b.xml", 99));
    EXPECT_EQ(merged, root);
    EXPECT_EQ(root->getGUID(), 20u);
    ZKABuildData const* const pond = tree.add(slot("Pond", 30));
    EXPECT_EQ(pond, tree.getChild(ZKStringToken("Pond")));
    // Only top-level slots count, here Perch and Pond.
    EXPECT_EQ(tree.size(), 2u);
}

TEST_F(BuildDataTest, RemovingANestedGUIDEmptiesThatSlot)
{
    ZKABuildDataVector tree;
    ZKABuildData* const root = tree.add(slot("Perch", 10, u"items/a.xml"));
    ZKABuildData* const rope = root->addChild(slot("Rope", 11, u"items/rope.xml"));
    // An unknown GUID changes nothing and is reported by the return value.
    EXPECT_FALSE(tree.remove(77));
    EXPECT_TRUE(tree.remove(11));
    // The slot itself stays in the tree, so the pointer to it is still usable; only its item is
    // gone, and its parent keeps its own.
    EXPECT_EQ(rope->getCurrentOption(), nullptr);
    EXPECT_NE(root->getCurrentOption(), nullptr);
}

TEST_F(BuildDataTest, PlaceAllEntitiesSendsPlaceBuildItemForLiveSlotsOnly)
{
    // Spawned before the log subscribes, so its EntityAddedToWorld message does not appear in the
    // expected lines.
    spawn(40, "Perch");
    LifeCycleLog log(mBus);
    mBus.subscribeToMessage(ZKAMsg::PlaceBuildItem, &log);
    ZKABuildDataVector tree;
    // Perch starts without a GUID and gets 40 from the entity of that name. Missing starts with
    // 55, but no entity has its name, so its GUID is cleared and no message is sent for it.
    tree.add(slot("Perch", 0, u"items/a.xml"));
    tree.add(slot("Missing", 55, u"items/b.xml"));
    tree.placeAllEntities(mBus, mManager);
    EXPECT_EQ(tree.getChild(ZKStringToken("Perch"))->getGUID(), 40u);
    EXPECT_EQ(tree.getChild(ZKStringToken("Missing"))->getGUID(), 0u);
    EXPECT_EQ(log.lines, std::vector<std::string>{"PlaceBuildItem 40 Perch"});
}

// Saved zoos are outside input: bad options are skipped with a report and the current index
// follows the options actually read.
TEST_F(BuildDataTest, SavedFormsWithBadOptionsOrIndicesAreMended)
{
    // options is the number of options kept, and reports the number of errors raised. An item
    // starting with a zero character means that no valid current item is expected; a null item
    // means that only the name's length is checked.
    struct Case
    {
        char const* what;
        std::vector<std::string> items;
        int current;
        unsigned long options;
        char16_t const* item;
        std::size_t reports;
    };
    std::string const longName(256, 'x');
    // In the third row index 1 means a.xml; the long name before it is skipped, so a.xml ends up
    // at 0 and must still be current. In the fourth row the skipped option was the current one, so
    // a.xml is kept but not chosen. A bad index alone raises no report.
    Case const cases[] = {
        {"index past the options", {"items/a.xml"}, 3, 1, u"", 0},
        {"negative index", {"items/a.xml"}, -7, 1, u"", 0},
        {"name too long", {longName, "items/a.xml"}, 1, 1, u"items/a.xml", 1},
        {"current name too long", {longName, "items/a.xml"}, 0, 1, u"", 1},
        {"name leaving the content", {"../../save.bin", "items/a.xml"}, 1, 1, u"items/a.xml", 1},
        {"255 characters are kept", {std::string(255, 'y')}, 0, 1, nullptr, 0},
    };
    for (Case const& c : cases)
    {
        // A handler for each case keeps the report counts from adding up across rows.
        RecordingErrorHandler errors;
        ZKABuildData const node(nodeForm(c.items, c.current), errors);
        EXPECT_EQ(node.getNumOptions(), c.options) << c.what;
        EXPECT_EQ(errors.reports.size(), c.reports) << c.what;
        if (c.item != nullptr && *c.item == u'\0')
        {
            EXPECT_FALSE(node.getItemResourceName().isValid()) << c.what;
        }
        else if (c.item != nullptr)
        {
            EXPECT_EQ(node.getItemResourceName(), item(c.item)) << c.what;
        }
        else
        {
            EXPECT_EQ(node.getItemResourceName().getStr().length(), 255u) << c.what;
        }
    }
}
